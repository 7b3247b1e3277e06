/*
 * Routes this library's yield point to the process-wide message processing.
 */
#include "corekit2/corekit2_yield.h"

#include "suite/corekit1/process_control.h"

namespace tx {

void Corekit2Yield() { ProcessMessages(); }

}  // namespace tx
