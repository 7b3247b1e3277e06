#ifndef TX_BASE_SHARED_STATE_H_
#define TX_BASE_SHARED_STATE_H_

// Marks a routine of the engine's process-wide state: the log and the last
// error (base/log.h), the run state, stop level and yield callback
// (suite/corekit1/process_control.h). Their definitions are built into
// libtx7corekit2.so alone and exported from it; libtx7api.so,
// libtx7stylekit.so and every program that links the engine's layers call
// that one copy, so a stop request or a log file set through one library is
// seen by the code of the others.
#define TX_SHARED_STATE __attribute__((visibility("default")))

#endif  // TX_BASE_SHARED_STATE_H_
