// Real time: the steady clock, and sleeps.
#include "platform/host/backend/real_time.h"

#include <algorithm>
#include <thread>

std::unique_ptr<Backend> makeIdleBackend() { return std::make_unique<RealTimeBackend>(); }

uint64_t RealTimeBackend::micros() {
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - start_).count());
}

void RealTimeBackend::waitMicros(uint64_t micros) {
  uint64_t end = this->micros() + micros;
  for (uint64_t now = this->micros(); now < end; now = this->micros()) {
    // Each slice is at most 20 ms, so a 50 ms wait sleeps about 20, 20 and 10 ms, pumping events
    // after each.
    std::this_thread::sleep_for(std::chrono::microseconds(std::min<uint64_t>(end - now, 20000)));
    pumpEvents();
  }
}

void RealTimeBackend::waitVblank(int gsMode) {
  // PAL gives 60000 / 3 = 20000 us; other modes give 50000 / 3 = 16666 us, with the third dropped.
  uint64_t period = framePeriodThirds(gsMode) / 3;
  uint64_t now = micros();
  // Far behind (a long operation ran): start counting frames from now.
  if (nextVblank_ + period < now) nextVblank_ = now;
  if (nextVblank_ > now) std::this_thread::sleep_for(std::chrono::microseconds(nextVblank_ - now));
  // Stepping from the scheduled boundary rather than from now keeps a steady cadence when a sleep
  // runs late.
  nextVblank_ += period;
  pumpEvents();
}
