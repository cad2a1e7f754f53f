// The platform clock. Virtual time is counted in thirds of a microsecond so a
// 60 Hz frame period (16666 2/3 us) adds up without drift.
#include "platform/host/system/clock_host.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/gs.h"
#include "platform/host/video/display_host.h"
#include "platform/host/backend/headless/script_run.h"

namespace {

using Steady = std::chrono::steady_clock;

struct ClockState {
  bool isVirtual = false;
  uint64_t thirds = 0;           // virtual time, 1/3 us units
  uint64_t readsSinceMove = 0;   // reads of a virtual clock that did not move
  Steady::time_point start = Steady::now();
  uint64_t nextVblank = 0;       // real mode: micros of the next frame boundary
};

ClockState& clk() {
  static ClockState state;
  return state;
}

// A program that keeps reading a virtual clock without presenting or waiting
// would never see it move; after this many reads it moves by a millisecond.
constexpr uint64_t kSpinReads = 1000000;

uint64_t framePeriodThirds(int gsMode) { return gsMode == GS_MODE_PAL ? 60000 : 50000; }

uint64_t realMicros() {
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - clk().start).count());
}

}  // namespace

void hostClockUseVirtual(bool on) {
  clk().isVirtual = on;
  clk().thirds = 0;
  clk().readsSinceMove = 0;
}

bool hostClockIsVirtual() { return clk().isVirtual; }

void hostClockAdvanceFrame(int gsMode) {
  clk().thirds += framePeriodThirds(gsMode);
  clk().readsSinceMove = 0;
}

void hostClockSleepToVblank(int gsMode) {
  ClockState& c = clk();
  uint64_t period = framePeriodThirds(gsMode) / 3;
  uint64_t now = realMicros();
  // Far behind (a long operation ran): start counting frames from now.
  if (c.nextVblank + period < now) c.nextVblank = now;
  if (c.nextVblank > now) std::this_thread::sleep_for(std::chrono::microseconds(c.nextVblank - now));
  c.nextVblank += period;
}

uint64_t platformMicros() {
  ClockState& c = clk();
  if (!c.isVirtual) return realMicros();
  if (++c.readsSinceMove >= kSpinReads) {
    c.thirds += 3000;
    c.readsSinceMove = 0;
  }
  return c.thirds / 3;
}

void platformWaitMicros(uint64_t micros) {
  ClockState& c = clk();
  if (c.isVirtual) {
    c.thirds += micros * 3;
    c.readsSinceMove = 0;
  } else {
    // Sleep in slices so the window stays responsive during long waits.
    uint64_t end = realMicros() + micros;
    for (uint64_t now = realMicros(); now < end; now = realMicros()) {
      std::this_thread::sleep_for(std::chrono::microseconds(std::min<uint64_t>(end - now, 20000)));
      hostDisplayPumpEvents();
    }
  }
  scriptTick();
}

void platformLocalTime(uint8_t out[8]) {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  int year = local.tm_year + 1900;
  out[0] = 0;
  out[1] = uint8_t(local.tm_sec);
  out[2] = uint8_t(local.tm_min);
  out[3] = uint8_t(local.tm_hour);
  out[4] = uint8_t(local.tm_mday);
  out[5] = uint8_t(local.tm_mon + 1);
  out[6] = uint8_t(year & 0xFF);
  out[7] = uint8_t(year >> 8);
}
