#include "corekit2/corekit2_yield.h"

#include "suite/corekit1/process_control.h"

namespace tx {

void SetCorekit2YieldCallback(void (*fn)(void* context), void* context) {
  SetYieldCallback(YieldCallback{fn, context});
}

void Corekit2Yield() { ProcessMessages(); }

}  // namespace tx
