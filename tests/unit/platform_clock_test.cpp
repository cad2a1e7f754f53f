// Virtual time: whole frame periods and waits, exact over long runs.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/gs.h"
#include "platform/host/backend/backend.h"
#include "platform/host/backend/headless/headless_backend.h"

namespace {

// Each test installs a new headless backend; the tests show its clock starts at 0 and moves only
// by frame waits, explicit waits or the spin rule below.
class VirtualClock : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<HeadlessBackend>();
    headless = backend.get();
    hostInstallBackend(std::move(backend));
  }
  // The vertical blank of the mode, as the display waits for it.
  void frame(int gsMode) { headless->waitVblank(gsMode); }
  HeadlessBackend* headless = nullptr;
};

TEST_F(VirtualClock, FramePeriodsAddUpWithoutDrift) {
  EXPECT_EQ(platformMicros(), 0u);
  frame(GS_MODE_NTSC);
  // One NTSC frame is 1000000 / 60 rounded down to 16666, yet 60 frames add up to exactly 1000000,
  // so the fraction is carried over rather than lost.
  EXPECT_EQ(platformMicros(), 16666u);
  for (int i = 1; i < 60; ++i) frame(GS_MODE_NTSC);
  EXPECT_EQ(platformMicros(), 1000000u);
  for (int i = 0; i < 3600 * 60; ++i) frame(GS_MODE_VGA_640_60);
  // 216000 frames at 60 Hz make 3600 s, added to the 1 s already counted.
  EXPECT_EQ(platformMicros(), 3601000000u);
}

TEST_F(VirtualClock, PalFramesAreTwentyMilliseconds) {
  for (int i = 0; i < 50; ++i) frame(GS_MODE_PAL);
  EXPECT_EQ(platformMicros(), 1000000u);
}

TEST_F(VirtualClock, WaitsAdvanceByTheFullAmount) {
  platformWaitMicros(5000);
  EXPECT_EQ(platformMicros(), 5000u);
  frame(GS_MODE_NTSC);
  platformWaitMicros(1);
  // 5000 + 16666 + 1 = 21667: each wait adds its full amount.
  EXPECT_EQ(platformMicros(), 21667u);
}

TEST_F(VirtualClock, ReadingAloneDoesNotMoveItUntilItWouldSpinForever) {
  uint64_t first = platformMicros();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(platformMicros(), first);
  uint64_t last = first;
  for (int i = 0; i < 2000000 && last == first; ++i) last = platformMicros();
  // After enough reads without any change, the clock jumps by 1000 µs, so a loop waiting on the
  // time still ends.
  EXPECT_EQ(last, first + 1000);
}

// No backend is installed here, so the clock advances by itself.
TEST(RealClock, IsMonotonicAndWaits) {
  uint64_t a = platformMicros();
  platformWaitMicros(2000);
  uint64_t b = platformMicros();
  EXPECT_GE(b - a, 2000u);
}

}  // namespace
