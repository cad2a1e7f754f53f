// The clock, the display and the pads reach the run only through its backend:
// with a fake one installed, time, vertical blanks, presented frames and pad
// readings are the fake's, and the services pass it the display's settings.
// A script laid over a backend adds its input and passes the rest on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gs.h"
#include "platform/host/backend/backend.h"
#include "platform/host/backend/script/script.h"
#include "platform/host/backend/script/script_backend.h"
#include "platform/host/input/pad_host.h"
#include "platform/host/system/setup.h"
#include "platform/host/video/display_host.h"
#include "platform/iop.h"
#include "platform/pad.h"

namespace {

struct FakeBackend : Backend {
  uint64_t now = 0;
  std::vector<int> vblankModes;
  std::vector<PictureGeometry> presented;
  int pumps = 0;
  PadReading pads[2];
  int polls[2] = {0, 0};

  uint64_t micros() override { return now; }
  void waitMicros(uint64_t micros) override { now += micros; }
  void waitVblank(int gsMode) override {
    vblankModes.push_back(gsMode);
    now += 1000;
  }
  void present(const Frame&, const PictureGeometry& geometry) override { presented.push_back(geometry); }
  void pumpEvents() override { ++pumps; }
  PadReading padState(int port) override { return pads[port]; }
  PadReading pollPad(int port) override {
    ++polls[port];
    return pads[port];
  }
};

class FakeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<FakeBackend>();
    fake = backend.get();
    hostInstallBackend(std::move(backend));
    hostSetupPads();
  }
  FakeBackend* fake = nullptr;
};

TEST_F(FakeRun, TimeVblanksAndFramesAreTheBackendsInTheModeTheProgramSet) {
  EXPECT_EQ(platformMicros(), 0u);
  platformWaitMicros(500);
  EXPECT_EQ(fake->now, 500u);

  hostDisplayWaitVblank(GS_MODE_NTSC);  // no CRT mode set: the kit's mode
  displaySetCrt(GS_NONINTERLACED, GS_MODE_PAL, GS_FRAME);
  hostDisplayWaitVblank(GS_MODE_NTSC);  // the CRT mode the program set wins
  EXPECT_EQ(fake->vblankModes, (std::vector<int>{GS_MODE_NTSC, GS_MODE_PAL}));
  EXPECT_EQ(platformMicros(), 2500u);

  // A display word 40 clocks right and 10 lines down of the NTSC default.
  displaySetCrt(GS_INTERLACED, GS_MODE_NTSC, GS_FIELD);
  displaySetWord(uint64_t(672) | uint64_t(60) << 12 | uint64_t(3) << 23 | uint64_t(2559) << 32 |
                 uint64_t(447) << 44);
  hostDisplayPresent(Frame{});
  ASSERT_EQ(fake->presented.size(), 1u);
  EXPECT_EQ(fake->presented[0].x, 10);
  EXPECT_EQ(fake->presented[0].y, 10);
}

TEST_F(FakeRun, PadsShowTheBackendsControllersActiveLow) {
  ASSERT_GE(iopLoadModule("rom0:PADMAN", 0, nullptr), 0);
  ASSERT_EQ(padPortOpen(0, 0, nullptr), 1);
  ASSERT_EQ(padPortOpen(1, 0, nullptr), 1);
  fake->pads[1] = PadReading{true, 0x0008, 128, 128, 0, 255};  // Start, left stick down-left

  EXPECT_EQ(padGetState(0, 0), PAD_STATE_DISCONN);
  EXPECT_EQ(padGetState(1, 0), PAD_STATE_STABLE);
  EXPECT_EQ(fake->pumps, 2);
  PadButtonStatus st;
  EXPECT_EQ(padRead(0, 0, &st), 0);
  ASSERT_EQ(padRead(1, 0, &st), 1);
  EXPECT_EQ(st.btns, uint16_t(~0x0008));
  EXPECT_EQ(st.ljoy_h, 128);  // digital mode: sticks centred
  ASSERT_EQ(padSetMainMode(1, 0, PAD_MMODE_DUALSHOCK, PAD_MMODE_LOCK), 1);
  ASSERT_EQ(padRead(1, 0, &st), 1);
  EXPECT_EQ(st.ljoy_h, 0);
  EXPECT_EQ(st.ljoy_v, 255);
  EXPECT_EQ(fake->polls[0], 1);
  EXPECT_EQ(fake->polls[1], 2);
}

// A window run with a script: the script's pad joins the controller on port 0,
// and everything else is still the window's.
TEST(ScriptOverABackend, KeepsItsControllersAndPassesTheRestOn) {
  auto inner = std::make_unique<FakeBackend>();
  FakeBackend* window = inner.get();
  window->pads[0] = PadReading{true, 0x0010, 128, 128, 128, 128};  // Up held on the controller
  window->pads[1] = PadReading{true, 0x0008, 128, 128, 128, 128};
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_TRUE(parseScript("press Cross\nwait 1000\n", &cmds, &error)) << error;
  auto script = std::make_unique<ScriptBackend>(std::move(inner), std::move(cmds), [](int) {});
  ScriptBackend& run = *script;
  hostInstallBackend(std::move(script));  // the script's time is the run's

  EXPECT_EQ(run.pollPad(0).buttons, 0x4010);
  EXPECT_EQ(run.pollPad(0).buttons, 0x0010);  // the press was seen: the controller alone
  EXPECT_EQ(run.pollPad(1).buttons, 0x0008);
  EXPECT_EQ(window->polls[0], 2);
  EXPECT_EQ(window->polls[1], 1);
  run.waitVblank(GS_MODE_PAL);
  run.present(Frame{}, PictureGeometry{});
  run.waitMicros(700);
  EXPECT_EQ(run.micros(), 1700u);
  EXPECT_EQ(window->vblankModes, std::vector<int>{GS_MODE_PAL});
  EXPECT_EQ(window->presented.size(), 1u);
}

}  // namespace
