// A run without a window: virtual time that moves by whole frame periods at
// each vertical blank and by the full amount at each wait, so nothing ever
// sleeps or spins; no pads and no keyboard of its own.
#pragma once
#include "platform/host/backend/backend.h"

class HeadlessBackend : public Backend {
 public:
  uint64_t micros() override;
  void waitMicros(uint64_t micros) override;
  void waitVblank(int gsMode) override;
  void present(const Frame&, const PictureGeometry&) override {}
  void pumpEvents() override {}
  PadReading padState(int) override { return {}; }

 private:
  // Counted in thirds of a microsecond so a 60 Hz frame period
  // (16666 2/3 us) adds up without drift.
  uint64_t thirds_ = 0;
  uint64_t readsSinceMove_ = 0;  // reads that found the clock where it was
};
