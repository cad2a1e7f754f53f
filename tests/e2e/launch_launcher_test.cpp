// The launcher loop run headless: start paths, the automatic launch, halting,
// the start-up delay and the region's frame size.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "support/mc_images.h"

using harness::hasLineContaining;
using harness::TestConsole;

namespace {

// A console whose configuration lives on the USB stick the program starts from.
struct UsbStart {
  TestConsole console;
  std::vector<std::string> argv{"mass:/BOOT/VARROW.ELF"};

  // Calls init before writing, so the root exists when the configuration lands in mass/BOOT; every
  // configuration given here gets the version line put in front of it.
  explicit UsbStart(const std::string& cnf) {
    console.init();
    console.writeRootFile("mass/BOOT/PATHFOLD.CNF", "CNF_version = 3\n" + cnf);
  }
  // Passes argv, so each run starts the program from mass:/BOOT/VARROW.ELF, the folder that holds
  // PATHFOLD.CNF.
  harness::RunResult run(const std::string& script) { return console.run(script, argv); }
};

}  // namespace

// A minute of waiting passes in virtual time, and without a ROM version set the frame is 640 by
// 448.
TEST(LauncherE2E, QuitsAtOnceInVirtualTime) {
  TestConsole console;
  auto r = console.run("wait 60000\nsnapshot shot\nquit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  int w = 0, h = 0;
  ASSERT_TRUE(harness::pngSize(console.snapshotPng("shot"), &w, &h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 448);
}

// With this ROM version set, the snapshot is 512 rows tall instead of 448; the width stays 640.
TEST(LauncherE2E, EuropeanConsoleHasTheTallerFrame) {
  TestConsole console;
  console.setRomver("0190EC20060210");
  auto r = console.run("wait 100\nsnapshot shot\n");
  EXPECT_EQ(r.status, 0) << r.err;
  int w = 0, h = 0;
  ASSERT_TRUE(harness::pngSize(console.snapshotPng("shot"), &w, &h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 512);
}

// With a 10 s timer, the snapshot at 9.8 s still shows one second left; the one at 10.2 s is
// empty, because the power-off in the auto slot has already run.
TEST(LauncherE2E, CountdownLaunchesTheAutoSlotAfterItsSeconds) {
  UsbStart usb("LK_auto_E1 = MISC/PS2PowerOff\nLK_auto_Timer = 10\n");
  auto r = usb.run("wait 9800\nsnapshot before\nwait 400\nsnapshot after\nwait 5000\n");
  EXPECT_EQ(r.status, 0) << r.err;
  auto before = usb.console.snapshotText("before");
  EXPECT_TRUE(hasLineContaining(before, "TIMEOUT: 1")) << r.out;
  // The power went off at 10 s: nothing was presented after it.
  EXPECT_TRUE(usb.console.snapshotText("after").empty());
}

// Both timers are tried with a 3 s start-up delay. With -1 the launch comes at the first pass, so
// even the snapshot at 0.1 s is empty. With 0 the snapshot at 0.1 s still shows the launcher, and
// the one at 5.1 s is empty.
TEST(LauncherE2E, ZeroAndMinusOneLaunchAtOnce) {
  for (const char* timer : {"0", "-1"}) {
    UsbStart usb(std::string("LK_auto_E1 = MISC/PS2PowerOff\nInit_Delay = 3\nLK_auto_Timer = ") + timer + "\n");
    auto r = usb.run("wait 100\nsnapshot early\nwait 5000\nsnapshot late\n");
    EXPECT_EQ(r.status, 0) << r.err;
    bool early = !usb.console.snapshotText("early").empty();
    if (std::string(timer) == "-1") {
      EXPECT_FALSE(early) << "-1 launches at the first pass, even during the delay";
    } else {
      EXPECT_TRUE(early) << "0 waits for the start-up delay";
      EXPECT_TRUE(usb.console.snapshotText("late").empty());
    }
  }
}

// Up at 0.2 s stops a 2 s countdown, so at 5.2 s the launcher is still drawn and reads Halted.
TEST(LauncherE2E, UpHaltsTheCountdown) {
  UsbStart usb("LK_auto_E1 = MISC/PS2PowerOff\nLK_auto_Timer = 2\n");
  auto r = usb.run("wait 200\npress Up\nwait 5000\nsnapshot halted\nquit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  auto lines = usb.console.snapshotText("halted");
  EXPECT_TRUE(hasLineContaining(lines, "TIMEOUT: Halted")) << r.out;
}

// Square has no slot in this configuration; pressing it leaves the countdown running, and after 2
// s the auto slot powers off.
TEST(LauncherE2E, EmptySlotDoesNotHalt) {
  UsbStart usb("LK_auto_E1 = MISC/PS2PowerOff\nLK_auto_Timer = 2\n");
  auto r = usb.run("wait 200\npress Square\nwait 5000\nsnapshot late\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(usb.console.snapshotText("late").empty()) << "the countdown went on and launched";
}

// The delay is 3 s. Circle, held from 0.5 to 0.7 s, does nothing, and the launcher is still drawn
// at 0.8 s. Only the press at 3.8 s, after the delay, launches the power-off.
TEST(LauncherE2E, StartUpDelayIgnoresThePads) {
  UsbStart usb("LK_Circle_E1 = MISC/PS2PowerOff\nInit_Delay = 3\n");
  auto r = usb.run("wait 500\nsnapshot during\nhold Circle 200\nwait 100\nsnapshot still\nwait 3000\npress Circle\n"
                   "wait 500\nsnapshot gone\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(hasLineContaining(usb.console.snapshotText("during"), "Init Delay: "));
  EXPECT_FALSE(usb.console.snapshotText("still").empty()) << "a press during the delay launched";
  EXPECT_TRUE(usb.console.snapshotText("gone").empty()) << "a press after the delay did not launch";
}

// Runs without argv, so the program starts from the card. The configuration goes into the mc0
// image inside a block, which ends the mounted card object before the run. The logged CNF_size
// must equal the written byte count.
TEST(LauncherE2E, ConfigurationWrittenOntoTheCardIsLoadedAtStartUp) {
  TestConsole console;
  console.init();
  const std::string cnf =
      "CNF_version = 3\nLK_Square_E1 = mc0:/APPS/GAME.ELF\nLK_Square_Title = My Game\nMenu_Show_Titles = 1\n"
      "Menu_Title = Card Menu\nLK_auto_Timer = 7\nLK_auto_E1 = mc0:/APPS/AUTO.ELF\n";
  {
    auto card = mctest::mountCard(console.root() + "/mc0.ps2");
    ASSERT_TRUE(card);
    ASSERT_GE(card->mkdir("/BOOT"), 0);
    ASSERT_GE(mctest::writeFile(*card, "/BOOT/PATHFOLD.CNF", std::vector<uint8_t>(cnf.begin(), cnf.end())), 0);
  }
  auto r = console.run("wait 500\nsnapshot s\nquit\n");  // started from mc0:/BOOT/BOOT.ELF
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("CNF_size=" + std::to_string(cnf.size())), std::string::npos) << r.out;
  auto lines = console.snapshotText("s");
  EXPECT_TRUE(hasLineContaining(lines, "My Game")) << r.out;
  EXPECT_TRUE(hasLineContaining(lines, "TIMEOUT: 7"));
}
