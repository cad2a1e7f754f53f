// The launcher's timers, modes and automatic launch, pass by pass.
#include <gtest/gtest.h>

#include <cstring>

#include "launch/launcher_state.h"
#include "ui/input.h"

namespace {

constexpr uint32_t kSelect = PAD_SELECT, kStart = PAD_START, kUp = PAD_UP, kRight = PAD_RIGHT,
                   kDown = PAD_DOWN, kLeft = PAD_LEFT, kCircle = PAD_CIRCLE, kCross = PAD_CROSS;

struct Launcher {
  LauncherState s{};
  LauncherSlots slots{};
  const char* autoPath = "";
  uint64_t now = 0;

  Launcher(int initDelay, int autoTimer, const char* autoSlot) : autoPath(autoSlot) {
    for (auto& p : slots.path) p = "";
    slots.path[0] = autoSlot;
    slots.cnfCount = 1;
    launcherStartTimers(s, initDelay, autoTimer, now);
  }
  // One pass at the given time: timers, input (unless the delay runs), auto launch.
  // Returns the command taken in this pass, empty when none.
  std::string pass(uint64_t at, uint32_t pressed = 0) {
    now = at;
    launcherTickTimers(s, now);
    if (s.delay == 0 && pressed) launcherHandleInput(s, pressed, slots);
    launcherCheckAutoLaunch(s, autoPath);
    std::string taken = s.pending;
    if (!taken.empty()) {
      launcherTakePending(s);
      s.pending[0] = '\0';
    }
    return taken;
  }
  // The time of the first pass (every 16 ms) that takes a command.
  int64_t firstLaunch(uint64_t until) {
    for (uint64_t t = 16; t <= until; t += 16)
      if (!pass(t).empty()) return static_cast<int64_t>(t);
    return -1;
  }
};

}  // namespace

TEST(LauncherTimers, AutomaticLaunchTiming) {
  struct Case {
    int timer;
    int delay;
    int64_t launchAt;  // -1: never
  } cases[] = {
      {10, 0, 10000 + 16 - 10000 % 16},  // the first pass after 10 s
      {0, 0, 16},                        // as soon as a millisecond passed
      {-1, 3, 16},                       // countdown 0: at once, even during the delay
      {3, 2, 5008},                      // the countdown starts after the delay
      // Out-of-range values act as the nearest sensible one, without overflow.
      {10, -1, 10000 + 16 - 10000 % 16},  // a negative delay is no delay
      {-5, 0, 16},                        // below -1: as -1
      {-2147483647, 0, 16},
      {2147483647, 0, -1},   // the longest countdown that fits
      {10, 2147483647, -1},  // the longest delay that fits
  };
  for (const Case& c : cases) {
    Launcher l(c.delay, c.timer, "mc0:/APPS/AUTO.ELF");
    EXPECT_EQ(l.firstLaunch(20000), c.launchAt) << "timer " << c.timer << " delay " << c.delay;
  }
}

TEST(LauncherTimers, NegativeDelayLetsThePadsBeRead) {
  Launcher l(-1, 10, "");
  EXPECT_EQ(l.s.delay, 0);
  l.slots.path[1] = "mc0:/APPS/CIRCLE.ELF";
  EXPECT_EQ(l.pass(16, kCircle), "mc0:/APPS/CIRCLE.ELF");
}

TEST(LauncherTimers, HeaderCountsFromTheTimerDownToOne) {
  Launcher l(0, 10, "mc0:/A.ELF");
  EXPECT_EQ(launcherShownSeconds(l.s, 10), 10);  // the first frame
  l.pass(1);
  EXPECT_EQ(launcherShownSeconds(l.s, 10), 10);
  l.pass(9001);
  EXPECT_EQ(launcherShownSeconds(l.s, 10), 1);
  Launcher once(0, -1, "mc0:/A.ELF");
  EXPECT_EQ(launcherShownSeconds(once.s, -1), 0);
}

TEST(LauncherTimers, EmptyAutoSlotNeverLaunches) {
  Launcher l(0, 0, "");
  EXPECT_EQ(l.firstLaunch(20000), -1);
}

TEST(LauncherTimers, WholeSecondChangesRaiseTheTimerEvent) {
  Launcher l(0, 10, "mc0:/A.ELF");
  int seen = 0;
  for (uint64_t t = 16; t < 5000; t += 16) {
    l.s.events = 0;
    l.pass(t);
    if (l.s.events & LAUNCH_EVENT_TIMER) ++seen;
  }
  EXPECT_EQ(seen, 5);  // 10.x → 9.x at 1 s, ..., → 5.x at 5 s (passes up to 4.992 s: 4 + the one at 1.008)
}

TEST(LauncherInput, UpOrDownHaltsAndEntersCursorMode) {
  Launcher l(0, 5, "mc0:/A.ELF");
  l.pass(16, kDown);
  EXPECT_TRUE(l.s.halted);
  EXPECT_EQ(l.s.menuMode, MENU_CURSOR);
  EXPECT_EQ(l.firstLaunch(20000), -1);
}

TEST(LauncherInput, EmptySlotNeitherLaunchesNorHalts) {
  Launcher l(0, 5, "mc0:/A.ELF");
  EXPECT_EQ(l.pass(16, kCircle), "");
  EXPECT_FALSE(l.s.halted);
  l.slots.path[1] = "FileBrowser";
  EXPECT_EQ(l.pass(32, kCircle), "FileBrowser");
  EXPECT_TRUE(l.s.halted);
}

TEST(LauncherInput, DelayIgnoresThePads) {
  Launcher l(3, 20, "");
  l.slots.path[1] = "FileBrowser";
  EXPECT_EQ(l.pass(2990, kCircle), "");
  EXPECT_EQ(l.pass(3010, kCircle), "FileBrowser");
}

TEST(LauncherInput, SelectAndStartTogetherResetWithoutLaunching) {
  Launcher l(0, 5, "");
  l.slots.path[11] = "mc0:/START.ELF";
  l.slots.path[12] = "Configure";
  l.now = 16;
  launcherTickTimers(l.s, l.now);
  EXPECT_EQ(launcherHandleInput(l.s, kSelect | kStart, l.slots), LauncherAction::ResetSettings);
  EXPECT_STREQ(l.s.pending, "");
}

TEST(LauncherInput, LeftNeedsSeveralFilesOrItsOwnLine) {
  Launcher l(0, 5, "");
  l.slots.path[13] = "Load CNF--";
  EXPECT_EQ(l.pass(16, kLeft), "");
  l.slots.leftSet = true;
  EXPECT_EQ(l.pass(32, kLeft), "Load CNF--");
  l.slots.path[14] = "Load CNF++";
  l.slots.cnfCount = 2;
  EXPECT_EQ(l.pass(48, kRight), "Load CNF++");
}

TEST(LauncherInput, CursorWrapsAndLaunchesTheRowsSlot) {
  Launcher l(0, 5, "");
  l.slots.path[4] = "About VRW";
  l.s.rows = 3;
  l.s.rowList[0] = 1;
  l.s.rowList[1] = 4;
  l.s.rowList[2] = 12;
  l.pass(16, kUp);
  ASSERT_EQ(l.s.menuMode, MENU_CURSOR);
  l.pass(32, kUp);
  EXPECT_EQ(l.s.cursor, 2);
  l.pass(48, kDown);
  EXPECT_EQ(l.s.cursor, 0);
  l.pass(64, kDown);
  EXPECT_EQ(l.pass(80, kCircle), "About VRW");
  EXPECT_EQ(l.s.menuMode, MENU_DIRECT);
}

TEST(LauncherInput, CursorCancelAndSwappedKeys) {
  Launcher l(0, 5, "");
  l.slots.path[4] = "About VRW";
  l.s.rows = 1;
  l.s.rowList[0] = 4;
  l.pass(16, kDown);
  l.pass(32, kCross);
  EXPECT_EQ(l.s.menuMode, MENU_DIRECT);
  l.slots.swapKeys = true;
  l.pass(48, kDown);
  EXPECT_EQ(l.pass(64, kCircle), "");  // Circle cancels with swapped keys
  EXPECT_EQ(l.s.menuMode, MENU_DIRECT);
  l.pass(80, kDown);
  EXPECT_EQ(l.pass(96, kCross), "About VRW");
}

TEST(LauncherInput, CursorWithNoRowsStaysAtZero) {
  Launcher l(0, 5, "");
  l.pass(16, kDown);
  l.pass(32, kDown);
  EXPECT_EQ(l.s.cursor, 0);
  EXPECT_EQ(l.pass(48, kCircle), "");
}
