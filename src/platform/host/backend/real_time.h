// A run in real time with no window and no input: the backend in use until
// the program's entry installs one, and the clock under the SDL backend.
#pragma once
#include <chrono>

#include "platform/host/backend/backend.h"

class RealTimeBackend : public Backend {
 public:
  uint64_t micros() override;
  // Sleeps in slices, handling events between them, so a window stays
  // responsive during long waits.
  void waitMicros(uint64_t micros) override;
  // Sleeps until the next frame period boundary of the mode.
  void waitVblank(int gsMode) override;
  void present(const Frame&, const PictureGeometry&) override {}
  void pumpEvents() override {}
  PadReading padState(int) override { return {}; }

 private:
  using Steady = std::chrono::steady_clock;
  Steady::time_point start_ = Steady::now();
  uint64_t nextVblank_ = 0;  // micros of the next frame boundary
};
