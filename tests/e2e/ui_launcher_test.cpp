// The launcher screen of a new console root, as the snapshot's text shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

using harness::hasLineContaining;
using harness::TestConsole;

namespace {

// Compares whole lines, unlike hasLineContaining, so each expected string fixes the X, the Y, the
// eight-digit colour and the text together.
bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// Joins the snapshot lines one per row, so a failed check prints the whole screen's text.
std::string dump(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

}  // namespace

TEST(LauncherScreen, NewRootShowsTheDefaultSlots) {
  TestConsole console;
  auto r = console.run("wait 300\nsnapshot shot\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = console.snapshotText("shot");
  // Slots sit in rows 16 pixels apart (y 56, 72, 88), with the button label at x 27 and the slot's
  // name at x 99; colour 00000000 means no row is under the cursor.
  EXPECT_TRUE(hasLine(lines, "27 56 00000000      \\xff0: ")) << dump(lines);
  EXPECT_TRUE(hasLine(lines, "99 56 00000000 FileBrowser")) << dump(lines);
  EXPECT_TRUE(hasLine(lines, "27 72 00000000      \\xff3: ")) << dump(lines);
  EXPECT_TRUE(hasLine(lines, "99 72 00000000 About VRW")) << dump(lines);
  EXPECT_TRUE(hasLine(lines, "27 88 00000000  SELECT: ")) << dump(lines);
  EXPECT_TRUE(hasLine(lines, "99 88 00000000 Configure")) << dump(lines);
  EXPECT_TRUE(hasLine(lines, "448 16 00404040  \\xff4 Pathfold v4.43a \\xff4")) << dump(lines);
  // With no auto path set, the hint row at y 417 asks for input in colour 00000060.
  EXPECT_TRUE(hasLine(lines, "16 417 00000060 PUSH ANY BUTTON or D-PAD!")) << dump(lines);
  EXPECT_FALSE(hasLineContaining(lines, "TIMEOUT")) << "no auto path, no countdown";
}

TEST(LauncherScreen, CursorModeFromTheKeyboard) {
  TestConsole console;
  // "z" is Down on the keyboard: cursor mode at row 0; Down again moves to row 1.
  auto r = console.run("wait 300\nkey z\nwait 100\nkey Down\nwait 100\nsnapshot shot\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = console.snapshotText("shot");
  // In cursor mode the selected row's name takes colour 00000060: Down moved the cursor from row 0
  // (FileBrowser, back to 00000000) to row 1 (About VRW).
  EXPECT_TRUE(hasLine(lines, "99 72 00000060 About VRW")) << dump(lines);
  EXPECT_TRUE(hasLine(lines, "99 56 00000000 FileBrowser")) << dump(lines);
  // The last input came from the keyboard: the hint names its keys.
  EXPECT_TRUE(hasLine(lines, "16 417 00000060 Enter:OK Space:Cancel")) << dump(lines);
}

TEST(LauncherScreen, PalConsoleMovesTheHintRow) {
  TestConsole console;
  // The test's name ties this romver string to a PAL console. The hint row drops 64 pixels, from y
  // 417 to 481, and the PNG frame grows to 512 lines.
  console.setRomver("0190EC20060210");
  auto r = console.run("wait 300\nsnapshot shot\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = console.snapshotText("shot");
  EXPECT_TRUE(hasLine(lines, "16 481 00000060 PUSH ANY BUTTON or D-PAD!")) << dump(lines);
  int width = 0, height = 0;
  ASSERT_TRUE(harness::pngSize(console.snapshotPng("shot"), &width, &height));
  EXPECT_EQ(height, 512);
}

TEST(LauncherScreen, AutoPathCountsDownAndLaunches) {
  TestConsole console;
  console.init();
  // The settings use CRLF line ends; LK_auto_Timer = 2 gives a two-second countdown before
  // mass:/APPS/NONE.ELF launches.
  console.writeRootFile("mass/APPS/PATHFOLD.CNF",
                        "CNF_version = 3\r\nLK_auto_E1 = mass:/APPS/NONE.ELF\r\nLK_auto_Timer = 2\r\n");
  // The run starts as mass:/APPS/VARROW.ELF, where the settings file above was written. Snapshots
  // at 200, 1200 and 2700 ms should show 2, then 1, then the halted countdown after the launch.
  auto r = console.run("wait 200\nsnapshot t2\nwait 1000\nsnapshot t1\nwait 1500\nsnapshot after\nquit\n",
                       {"mass:/APPS/VARROW.ELF"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto t2 = console.snapshotText("t2");
  EXPECT_TRUE(hasLine(t2, "27 56 00000000 TIMEOUT: 2")) << dump(t2);
  EXPECT_TRUE(hasLine(t2, "27 88 00000000 Default: ")) << dump(t2);
  EXPECT_TRUE(hasLine(t2, "99 88 00000000 NONE")) << dump(t2);
  auto t1 = console.snapshotText("t1");
  EXPECT_TRUE(hasLine(t1, "27 56 00000000 TIMEOUT: 1")) << dump(t1);
  auto after = console.snapshotText("after");
  EXPECT_TRUE(hasLine(after, "27 56 00000000 TIMEOUT: Halted")) << "the launch halts the countdown\n" << dump(after);
  EXPECT_TRUE(hasLineContaining(after, "NONE.ELF")) << "the message line reports the launch\n" << dump(after);
}

TEST(LauncherScreen, StartedFromTheDiscReadsTheDiscsSettings) {
  TestConsole console;
  console.init();
  // BOOT2 names the disc's program, and the run starts as that same path. The timer of 7 from
  // cdrom/PATHFOLD.CNF, on the very first frame, shows the settings were read from the disc.
  console.writeRootFile("cdrom/SYSTEM.CNF", "BOOT2 = cdrom0:\\VARROW.ELF;1\r\n");
  console.writeRootFile("cdrom/VARROW.ELF", "elf");
  console.writeRootFile("cdrom/PATHFOLD.CNF",
                        "CNF_version = 3\r\nLK_auto_E1 = mass:/APPS/NONE.ELF\r\nLK_auto_Timer = 7\r\n");
  auto r = console.run("snapshot first\nquit\n", {"cdrom0:\\VARROW.ELF;1"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto first = console.snapshotText("first");
  EXPECT_TRUE(hasLine(first, "27 56 00000000 TIMEOUT: 7")) << dump(first);
}

TEST(LauncherScreen, FirstFrameShowsTheWholeTimer) {
  TestConsole console;
  console.init();
  console.writeRootFile("mass/APPS/PATHFOLD.CNF",
                        "CNF_version = 3\r\nLK_auto_E1 = mass:/APPS/NONE.ELF\r\nLK_auto_Timer = 10\r\n");
  // No wait comes before the snapshot, so the first frame must still show the full 10, not 9.
  auto r = console.run("snapshot first\nquit\n", {"mass:/APPS/VARROW.ELF"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto first = console.snapshotText("first");
  EXPECT_TRUE(hasLine(first, "27 56 00000000 TIMEOUT: 10")) << dump(first);
}

TEST(LauncherScreen, OutOfRangeDelayAndTimerStillReadThePads) {
  // A negative delay is no delay, and the largest timers do not overflow.
  for (const char* values : {"Init_Delay = -1\r\nLK_auto_Timer = 2147483647\r\n",
                             "Init_Delay = -2147483647\r\nLK_auto_Timer = -2147483647\r\n"}) {
    TestConsole console;
    console.init();
    console.writeRootFile("mass/APPS/PATHFOLD.CNF", std::string("CNF_version = 3\r\n") + values);
    auto r = console.run("wait 100\npress Down\nwait 100\nsnapshot shot\nquit\n", {"mass:/APPS/VARROW.ELF"});
    ASSERT_EQ(r.status, 0) << values << r.err;
    auto lines = console.snapshotText("shot");
    // ":OK" appears only in the cursor-mode hint, so its presence proves the pads were read within
    // 100 ms.
    EXPECT_TRUE(hasLineContaining(lines, ":OK")) << "Down entered cursor mode with " << values << dump(lines);
  }
}
