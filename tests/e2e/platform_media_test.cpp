// Media kept outside the console root: the --card0, --card1, --hdd and --disc
// options, the refusals of a wrong or busy file, and files dropped on the
// window (the harness's drop command), each seen through the browser.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/browser_support.h"
#include "support/harness.h"
#include "support/launch_disc.h"
#include "support/mc_check.h"
#include "support/mc_images.h"

using namespace browsertest;
using harness::RunResult;
using harness::TestConsole;

namespace {

const std::string kOpenBrowser = "wait 300\npress Circle\nwait 100\n";

// A formatted card image at path holding one folder.
void cardWithFolder(const std::string& path, const char* folder) {
  auto card = mctest::newCard(path, true);
  ASSERT_TRUE(card);
  ASSERT_EQ(card->mkdir(folder), 0);
}

struct Outside {
  harness::TempDir dir{"varrow-media"};
  std::string card = dir.file("mine.ps2");
  std::string iso = dir.file("game.iso");
  std::string junk = dir.file("notes.txt");
  Outside() {
    cardWithFolder(card, "/OUTSIDE");
    harness::writeFile(junk, "not a medium\n");
  }
  // A PlayStation 2 disc: the drive lists the files of such discs only.
  bool makeDisc() {
    return makeIso(iso, {{"SYSTEM.CNF", "BOOT2 = cdrom0:\\GAME.ELF;1\n"}, {"HELLO.TXT", "hello\n"}});
  }
};

}  // namespace

TEST(MediaFiles, CardDiskAndDiscFromElsewhereStandInForTheRootsOwn) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  Outside outside;
  if (!outside.makeDisc()) GTEST_SKIP() << "no ISO 9660 tool (genisoimage or xorriso)";
  TestConsole console;
  console.init();
  // The disk moves out of the root: the root itself now has none.
  const std::string disk = outside.dir.file("disk.img");
  ASSERT_EQ(std::rename((console.root() + "/hdd0.img").c_str(), disk.c_str()), 0);
  const std::vector<uint8_t> before = mctest::fileBytes(outside.card);

  const std::string script = kOpenBrowser + presses({"Circle"}) + "wait 100\nsnapshot card\n" +
                             presses({"Triangle", "Down*2", "Circle"}) + "wait 200\nsnapshot disk\n" +
                             presses({"Triangle", "Down", "Circle"}) + "wait 200\nsnapshot disc\n" +
                             presses({"Select"}) + "quit\n";
  const std::string scriptFile = console.dir() + "/media.txt";
  harness::writeFile(scriptFile, script);
  harness::RunOptions inDir;
  inDir.cwd = console.dir();  // the snapshots land beside the root
  RunResult r = harness::runVarrow({"--headless", "--console", console.root(), "--script", scriptFile, "--card0",
                                    outside.card, "--hdd", disk, "--disc=" + outside.iso},
                                   inDir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("card"), "OUTSIDE/"), "");
  EXPECT_NE(lineWith(console.snapshotText("disk"), "__common"), "") << "the partitions of the outside disk";
  EXPECT_NE(lineWith(console.snapshotText("disc"), "HELLO.TXT"), "");
  // Read, not written: the card is as it was, and the root's own card never had it.
  EXPECT_EQ(mctest::fileBytes(outside.card), before);
  EXPECT_TRUE(mctest::cardConsistent(outside.card));
  auto own = mctest::mountCard(console.root() + "/mc0.ps2", true);
  ASSERT_TRUE(own);
  mcfs::Entry e;
  EXPECT_NE(own->stat("/OUTSIDE", &e), 0);
}

TEST(MediaFiles, AMissingWrongOrBusyFileIsRefusedBeforeTheRun) {
  Outside outside;
  TestConsole console;
  console.init();
  const std::string script = console.dir() + "/quit.txt";
  harness::writeFile(script, "quit\n");
  // Another Varrow holds the card: this process takes its lock as that one would.
  const std::string busy = outside.dir.file("busy.ps2");
  cardWithFolder(busy, "/X");
  int held = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--card0", outside.dir.file("none.ps2")}, "--card0 " + outside.dir.file("none.ps2") + ": No such file"},
      {{"--card1", outside.junk}, "--card1 " + outside.junk + " is not a memory card image"},
      {{"--hdd", outside.card}, "is not a formatted hard-disk image"},
      {{"--disc", outside.junk}, "is not a disc image"},
      {{"--card0", busy}, "--card0 " + busy + " is in use by another Varrow"},
      {{"--card0"}, "--card0 needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--headless", "--console", console.root(), "--script", script};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = harness::runVarrow(args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(harness::splitLines(r.err).size(), 1u) << r.err;
  }
  ::close(held);
}

TEST(MediaFiles, DroppedFilesGoWhereTheyBelong) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  Outside outside;
  if (!outside.makeDisc()) GTEST_SKIP() << "no ISO 9660 tool (genisoimage or xorriso)";
  TestConsole console;
  console.init();
  // At the launcher: a note (refused), a card, a disc; then the device list,
  // which now holds vmc0:/ after host:/, and the two media.
  RunResult r = console.run("wait 100\ndrop " + outside.junk + "\ndrop " + outside.card + "\ndrop " + outside.card +
                            "\ndrop " + outside.iso + "\n" + kOpenBrowser + "snapshot devices\n" + presses({"Down*6", "Circle"}) +
                            "wait 200\nsnapshot vmc\n" + presses({"Triangle", "Up*3", "Circle"}) +
                            "wait 200\nsnapshot disc\n" + presses({"Select"}) + "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(outside.junk + " is neither a disc image nor a memory card image"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(outside.card + " is the virtual card vmc0:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(outside.card + " cannot be mounted: both virtual cards are in use, or it is mounted already"),
            std::string::npos)
      << "dropped twice: one card, not two over one file\n" << r.err;
  EXPECT_NE(r.err.find(outside.iso + " is the disc in the drive"), std::string::npos) << r.err;
  EXPECT_EQ(textOf(lineAt(console.snapshotText("devices"), kNameX, rowY(6))), "vmc0:/");
  EXPECT_NE(lineWith(console.snapshotText("vmc"), "OUTSIDE/"), "");
  EXPECT_NE(lineWith(console.snapshotText("disc"), "HELLO.TXT"), "");
  EXPECT_TRUE(mctest::cardConsistent(outside.card));
}
