#include "api/run_guard.h"

namespace tx {
namespace {

// The library runs on the host's thread only (see tx7api.h).
bool running = false;

}  // namespace

TRunInProgress::TRunInProgress() : fOuter(!running) { running = true; }

TRunInProgress::~TRunInProgress() {
  if (fOuter) running = false;
}

bool RunInProgress() noexcept { return running; }

}  // namespace tx
