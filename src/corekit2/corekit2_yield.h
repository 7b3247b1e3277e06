#ifndef TX_COREKIT2_COREKIT2_YIELD_H_
#define TX_COREKIT2_COREKIT2_YIELD_H_

#include "corekit2/corekit2_api.h"

namespace tx {

// The yield routine of this library. Log_Gamma and TShuffledNumbers
// call it inside their loops so that the host can process its events. The
// library keeps its own copy of the run state, so the host side (the API's
// set-up, which installs the host's process-messages callback) must hand the
// same callback here too. A null function turns yielding off.
TX_COREKIT2_API void SetCorekit2YieldCallback(void (*fn)(void* context), void* context);

// Calls the installed yield callback, if any. For use inside this library.
void Corekit2Yield();

}  // namespace tx

#endif  // TX_COREKIT2_COREKIT2_YIELD_H_
