// The virtual clock of headless runs.
#include "platform/host/backend/headless/headless_backend.h"

namespace {

// A program that keeps reading a virtual clock without presenting or waiting
// would never see it move; after this many reads it moves by a millisecond.
constexpr uint64_t kSpinReads = 1000000;

}  // namespace

uint64_t HeadlessBackend::micros() {
  if (++readsSinceMove_ >= kSpinReads) {
    thirds_ += 3000;
    readsSinceMove_ = 0;
  }
  return thirds_ / 3;
}

void HeadlessBackend::waitMicros(uint64_t micros) {
  thirds_ += micros * 3;
  readsSinceMove_ = 0;
}

void HeadlessBackend::waitVblank(int gsMode) {
  thirds_ += framePeriodThirds(gsMode);
  readsSinceMove_ = 0;
}
