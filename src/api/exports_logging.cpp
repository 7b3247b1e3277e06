// The engine's log, named by the host.
#include "base/guarded.h"
#include "base/log.h"
#include "base/utf16.h"
#include "tx7api.h"

extern "C" {

void TX7SetLogFile(const tx_char16* fileName) {
  tx::GuardedVoid("TX7SetLogFile", [&] { tx::SetLogFile(tx::ToUtf8(tx::FromHost(fileName))); });
}

}  // extern "C"
