#ifndef TX_COREKIT2_COREKIT2_YIELD_H_
#define TX_COREKIT2_COREKIT2_YIELD_H_

namespace tx {

// The yield routine of this library. Log_Gamma and TShuffledNumbers call it
// inside their loops so that the host can process its events: it
// calls the process's one yield callback (SetYieldCallback in
// suite/corekit1/process_control.h, installed by the API's set-up), if any.
void Corekit2Yield();

}  // namespace tx

#endif  // TX_COREKIT2_COREKIT2_YIELD_H_
