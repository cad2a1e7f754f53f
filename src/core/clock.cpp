// The millisecond clock: a timer counting 576 times a millisecond, read as
// whole milliseconds since it was started.
#include "core/clock.h"

#include "core/core_state.h"
#include "platform/clock.h"

namespace {

constexpr uint64_t kCountsPerMs = 576;

}  // namespace

void clockStart() {
  coreState().clockRunning = true;
  coreState().clockStartMicros = platformMicros();
}

uint64_t clockNow() {
  if (!coreState().clockRunning) return 0;
  // The timer's counts since the start, as whole milliseconds.
  uint64_t counts = (platformMicros() - coreState().clockStartMicros) * kCountsPerMs / 1000;
  return counts / kCountsPerMs;
}

void clockStop() { coreState().clockRunning = false; }
