// The file manager's commands on a USB folder, run from the launcher: marking
// and deleting several entries, a delete that fails part way, renaming through
// the on-screen keyboard, a new folder, Get Size, the PathPad, and choosing a
// program, which launches it; the same commands inside a partition.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/browser_support.h"
#include "support/harness.h"
#include "support/pfs_support.h"

using namespace browsertest;
using harness::TestConsole;

namespace {

// From the launcher into the one folder of "mass:/" (the fifth device of the list).
const std::string kOpenUsb = "wait 300\npress Circle\nwait 100\n" + presses({"Down*4", "Circle", "Down", "Circle"});
const std::string kLeave = presses({"Select"}) + "quit\n";

// Menu items after Copy with an empty clipboard: Cut, Delete, Rename, New Dir,
// New Icon, (Mount vmc0:, Mount vmc1: for files), Get Size.
const std::string kMenuDelete = presses({"R1", "Down*2", "Circle"});
const std::string kMenuRename = presses({"R1", "Down*3", "Circle"});
const std::string kMenuNewDir = presses({"R1", "Down*4", "Circle"});
const std::string kMenuSizeOfFolder = presses({"R1", "Up", "Circle"});

void put(const TestConsole& console, const std::string& path, const std::string& data) {
  harness::writeFile(console.root() + "/mass/" + path, data);
}

}  // namespace

TEST(BrowserCommands, MarkedEntriesAreDeleted) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  for (const char* f : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"}) put(console, std::string("DEL/") + f, f);
  put(console, "DEL/SUB/INNER/X.BIN", "x");
  // mass:/DEL/: "..", SUB, A, B, C, D. Mark SUB, B and D; delete them.
  const std::string script = kOpenUsb + presses({"Down", "Cross", "Down", "Cross", "Down", "Cross"}) +
                             "wait 100\nsnapshot marked\n" + kMenuDelete + "wait 100\nsnapshot ask\n" +
                             presses({"Circle"}) + "wait 200\nsnapshot done\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string dir = console.root() + "/mass/DEL/";
  EXPECT_FALSE(hostExists(dir + "SUB"));
  EXPECT_TRUE(hostExists(dir + "A.TXT"));
  EXPECT_FALSE(hostExists(dir + "B.TXT"));
  EXPECT_TRUE(hostExists(dir + "C.TXT"));
  EXPECT_FALSE(hostExists(dir + "D.TXT"));

  const auto marked = console.snapshotText("marked");
  EXPECT_NE(lineAt(marked, 16, rowY(1)).find("\\g286"), std::string::npos) << "marked folder icon";
  EXPECT_NE(lineAt(marked, 16, rowY(2)).find("\\g288"), std::string::npos) << "unmarked file icon";
  EXPECT_NE(lineAt(marked, 16, rowY(3)).find("\\g290"), std::string::npos) << "marked file icon";
  EXPECT_NE(lineWith(console.snapshotText("ask"), "Mark Files Delete ?"), "");
  // The cursor goes to the entry above the first marked one.
  const auto done = console.snapshotText("done");
  EXPECT_EQ(textOf(lineAt(done, kNameX, rowY(0))), "..");
  EXPECT_EQ(colourOf(lineAt(done, kNameX, rowY(0))), kSelectColour);
  EXPECT_EQ(textOf(lineAt(done, kNameX, rowY(1))), "A.TXT");
}

TEST(BrowserCommands, DeleteStopsAtTheFirstFailure) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  put(console, "DEL/A/ONE.TXT", "a");
  put(console, "DEL/B/KEEP.TXT", "k");
  put(console, "DEL/C.TXT", "c");
  // A pipe is nothing the USB device lists, so folder B cannot be emptied.
  ASSERT_EQ(::mkfifo((console.root() + "/mass/DEL/B/PIPE").c_str(), 0600), 0);
  // "..", A, B, C.TXT: put the cursor on C.TXT and mark all three.
  const std::string script = kOpenUsb + presses({"Down*3", "Square"}) + kMenuDelete +
                             presses({"Circle"}) + "wait 200\nsnapshot done\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string dir = console.root() + "/mass/DEL/";
  EXPECT_FALSE(hostExists(dir + "A")) << "the first is deleted";
  EXPECT_TRUE(hostIsDir(dir + "B"));
  EXPECT_TRUE(hostExists(dir + "C.TXT")) << "the command stops at B";
  const auto done = console.snapshotText("done");
  EXPECT_NE(lineWith(done, "Delete Failed Err=-39"), "");
  EXPECT_EQ(textOf(lineAt(done, kNameX, rowY(2))), "C.TXT");
  EXPECT_EQ(colourOf(lineAt(done, kNameX, rowY(2))), kSelectColour) << "the entry under the cursor";
}

TEST(BrowserCommands, RenameThroughTheKeyboardAndNewFolder) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  put(console, "R/GAME.ELF", "not really");
  // On the keyboard "1" is key 53: four rows down and one right from "A".
  const std::string typeOne = presses({"Down*4", "Right", "Circle", "Start", "Circle"});
  const std::string script = kOpenUsb + presses({"Down"}) + kMenuRename + "wait 100\nsnapshot keys\n" +
                             typeOne + "wait 100\nsnapshot renamed\n" + kMenuNewDir +
                             presses({"Circle", "Start", "Circle"}) + "wait 100\nsnapshot made\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(hostExists(console.root() + "/mass/R/GAME1.ELF"));
  EXPECT_FALSE(hostExists(console.root() + "/mass/R/GAME.ELF"));
  EXPECT_TRUE(hostIsDir(console.root() + "/mass/R/A"));
  const auto keys = console.snapshotText("keys");
  EXPECT_NE(lineWith(keys, "GAME.ELF"), "");
  EXPECT_NE(lineWith(keys, ":Use"), "") << "the keyboard's hint row";
  EXPECT_EQ(colourOf(lineWith(console.snapshotText("renamed"), "GAME1.ELF")), kSelectColour);
  EXPECT_NE(lineWith(console.snapshotText("made"), "Created folder: A"), "");
}

TEST(BrowserCommands, CancelledQuestionsChangeNothing) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  put(console, "K/KEEP.TXT", "k");
  // Right selects CANCEL, then OK-button confirms CANCEL; then Cross answers no.
  const std::string script = kOpenUsb + presses({"Down"}) + kMenuDelete + presses({"Right", "Circle"}) +
                             kMenuDelete + presses({"Cross"}) + kMenuRename + presses({"Triangle"}) + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(hostExists(console.root() + "/mass/K/KEEP.TXT"));
}

TEST(BrowserCommands, GetSizeOfAFolder) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  put(console, "S/F/ONE.BIN", std::string(1000, '1'));
  put(console, "S/F/TWO.BIN", std::string(2000, '2'));
  // On folder F Get Size is the last enabled item: Up from Copy wraps to it.
  const std::string script =
      kOpenUsb + presses({"Down"}) + kMenuSizeOfFolder + "wait 100\nsnapshot size\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("size"), "SIZE = 2.9KB m=8427"), "");
  EXPECT_NE(r.out.find("size result = 3000"), std::string::npos) << r.out;
}

TEST(BrowserCommands, PathPadStoresAndUsesAFolder) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  put(console, "DEEP/INSIDE/F.TXT", "f");
  // Store mass:/DEEP/INSIDE/ in entry 00, go to the device list, use entry 00.
  const std::string script = kOpenUsb + presses({"Down", "Circle", "R2", "Square"}) + "wait 100\nsnapshot pad\n" +
                             presses({"Triangle", "Triangle", "Triangle", "Triangle", "R2", "Circle"}) +
                             "wait 100\nsnapshot used\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("pad"), "00=mass:/DEEP/INSIDE/"), "");
  const auto used = console.snapshotText("used");
  EXPECT_NE(lineWith(used, "Path: mass:/DEEP/INSIDE/"), "");
  EXPECT_EQ(textOf(lineAt(used, kNameX, rowY(1))), "F.TXT");
}

TEST(BrowserCommands, ChoosingAProgramLaunchesIt) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  harness::writeFile(console.root() + "/mass/APPS/RUN.ELF", harness::readFile(VARROW_TEST_PROG));
  put(console, "APPS/README.TXT", "text");
  // ELF files sort before the others: "..", RUN.ELF, README.TXT.
  const std::string script = kOpenUsb + presses({"Down*2", "Circle"}) + "wait 100\nsnapshot notelf\n" +
                             presses({"Up", "Circle"}) + "wait 2000\n";
  harness::RunResult r = console.run(script);
  EXPECT_NE(lineWith(console.snapshotText("notelf"), "This file isn't an ELF."), "");
  EXPECT_EQ(r.status, 7) << r.out << r.err;
  EXPECT_NE(r.out.find("test program: argc=1 argv[0]=mass:APPS/RUN.ELF"), std::string::npos) << r.out;
}

TEST(BrowserCommands, InsideAPartitionsFileSystem) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  const std::string disk = console.root() + "/hdd0.img";
  ASSERT_TRUE(pfsPutFile(disk, "__common", "/R/GAME.ELF", "not really"));
  ASSERT_TRUE(pfsPutFile(disk, "__common", "/S/F/ONE.BIN", std::string(1000, '1')));
  ASSERT_TRUE(pfsPutFile(disk, "__common", "/S/F/TWO.BIN", std::string(2000, '2')));
  // hdd0:/ is the third device, __common its fourth partition: "..", R, S.
  const std::string openCommon = "wait 300\npress Circle\nwait 100\n" + presses({"Down*2", "Circle", "Down*4", "Circle"});
  const std::string typeOne = presses({"Down*4", "Right", "Circle", "Start", "Circle"});
  harness::RunResult r = console.run(openCommon + presses({"Down", "Circle", "Down"}) + kMenuRename + typeOne +
                                     "wait 100\nsnapshot renamed\n" + kMenuNewDir + presses({"Circle", "Start", "Circle"}) +
                                     "wait 100\nsnapshot made\n" + kLeave);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(colourOf(lineWith(console.snapshotText("renamed"), "GAME1.ELF")), kSelectColour);
  EXPECT_NE(lineWith(console.snapshotText("made"), "Created folder: A"), "");
  EXPECT_EQ(pfsGetFile(disk, "__common", "/R/GAME1.ELF"), "not really");
  EXPECT_FALSE(pfsExists(disk, "__common", "/R/GAME.ELF"));
  EXPECT_TRUE(pfsIsDir(disk, "__common", "/R/A"));
  EXPECT_EQ(pfsCheck(disk, "__common"), std::vector<std::string>{});

  r = console.run(openCommon + presses({"Down*2"}) + kMenuSizeOfFolder + "wait 100\nsnapshot size\n" + kLeave);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("size"), "SIZE = 2.9KB"), "");
  EXPECT_NE(r.out.find("size result = 3000"), std::string::npos) << r.out;

  r = console.run(openCommon + presses({"Down*2"}) + kMenuDelete + presses({"Circle"}) + "wait 200\nsnapshot gone\n" +
                  kLeave);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(pfsExists(disk, "__common", "/S"));
  EXPECT_TRUE(pfsIsDir(disk, "__common", "/R"));
  EXPECT_EQ(pfsCheck(disk, "__common"), std::vector<std::string>{});
  // Everything the folders took is free again: the empty system file system's count less R, A and GAME1.ELF.
  auto fs = pfsOpen(disk, "__common", false);
  ASSERT_TRUE(fs);
  EXPECT_EQ(fs->freeZones(), 130539u - 2 - 2 - 2);
}
