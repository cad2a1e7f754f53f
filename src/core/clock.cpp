// The millisecond clock: a timer counting 576 times a millisecond, read as
// whole milliseconds since it was started.
#include "core/clock.h"

#include "platform/clock.h"

namespace {

constexpr uint64_t kCountsPerMs = 576;
bool running = false;
uint64_t startMicros = 0;

}  // namespace

void clockStart() {
  running = true;
  startMicros = platformMicros();
}

uint64_t clockNow() {
  if (!running) return 0;
  // The timer's counts since the start, as whole milliseconds.
  uint64_t counts = (platformMicros() - startMicros) * kCountsPerMs / 1000;
  return counts / kCountsPerMs;
}

void clockStop() { running = false; }
