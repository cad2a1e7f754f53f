// The launch dispatcher end to end inside one process tree: paths and commands
// in, the loader stage, the started program or the message line out.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/globals.h"
#include "core/settings.h"
#include "launch/dispatch.h"
#include "launch/launch_state.h"
#include "platform/fileio.h"
#include "platform/host/fileio/device.h"
#include "support/fs_memory_device.h"
#include "support/launch_disc.h"
#include "support/launch_run.h"
#include "support/pfs_support.h"

namespace {

std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Memory cards 0 and 1 with their own files (the test's stand-in for the cards).
struct TwoCards : Device {
  // of() sends unit 1 to the second card and any other unit to the first.
  std::shared_ptr<MemoryDevice> unit[2] = {std::make_shared<MemoryDevice>(), std::make_shared<MemoryDevice>()};
  MemoryDevice* of(int u) { return unit[u == 1 ? 1 : 0].get(); }
  // open and getstat are forwarded unchanged to the chosen card.
  int open(int u, const char* p, int f, int m, std::unique_ptr<DeviceFile>* out) override {
    return of(u)->open(u, p, f, m, out);
  }
  int getstat(int u, const char* p, IoStat* st) override { return of(u)->getstat(u, p, st); }
};

class Dispatch : public ::testing::Test {
 protected:
  // Registers the two cards as "mc" and clears VARROW_ELF_RUNNER, so a console program only runs
  // when a test sets a runner itself.
  void SetUp() override {
    root_ = openLaunchRoot("dispatch");
    ASSERT_FALSE(root_.empty());
    cards_ = std::make_shared<TwoCards>();
    registerDevice("mc", cards_);
    unsetenv("VARROW_ELF_RUNNER");
  }
  void TearDown() override { std::system(("rm -rf '" + root_.substr(0, root_.rfind('/')) + "'").c_str()); }

  // A file on the folder disc (the console root's cdrom/).
  void onDisc(const std::string& name, const std::string& data) { writeTree(root_ + "/cdrom", {{name, data}}); }

  // Runs launchPath in a child so that its output and exit status can be checked.
  ChildRun launch(const std::string& path) {
    return runInChild([&] { launchPath(path.c_str()); });
  }

  std::string root_;
  std::shared_ptr<TwoCards> cards_;
};

// argc is 1 and argv[0] is the launched path itself.
TEST_F(Dispatch, StartsAnExecutableThroughTheLoaderStage) {
  onDisc("PROG.ELF", fileText(VARROW_TEST_PROG));
  ChildRun run = launch("cdfs:/PROG.ELF");
  EXPECT_EQ(run.status, 7) << run.output;
  EXPECT_NE(run.output.find("test program: argc=1 argv[0]=cdfs:/PROG.ELF"), std::string::npos) << run.output;
}

TEST_F(Dispatch, WhatIsNotAnExecutableStaysInTheLauncher) {
  struct Case {
    const char* what;
    std::string data;
  } cases[] = {
      {"empty", ""},
      {"text", "BOOT2 = cdrom0:\\X.ELF;1\n"},
      {"position-independent", fileText(VARROW_TEST_PROG_PIE)},
  };
  // The tests pair status 99 with a "returned:" line, meaning launchPath came back with its
  // message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    onDisc("X.ELF", c.data);
    ChildRun run = launch("cdfs:/X.ELF");
    EXPECT_EQ(run.status, 99);
    EXPECT_NE(run.output.find("returned: This file isn't an ELF: cdfs:/X.ELF."), std::string::npos) << run.output;
  }
}

// An unknown device and an unmounted virtual card both give "is Not Found."; a missing VRW:/ path
// returns with an empty message.
TEST_F(Dispatch, UnknownDevicesAndMissingCommandsAreNotFound) {
  ChildRun run = launch("ftp:/X");
  EXPECT_EQ(run.status, 99);
  EXPECT_NE(run.output.find("returned: ftp:/X is Not Found."), std::string::npos) << run.output;
  run = launch("vmc0:/X.ELF");  // no virtual card mounted
  EXPECT_NE(run.output.find("returned: vmc0:/X.ELF is Not Found."), std::string::npos) << run.output;
  // A "VRW:/" file that exists nowhere: nothing happens, not even a message.
  run = launch("VRW:/NOWHERE.ELF");
  EXPECT_EQ(run.output, "returned: \n");
}

TEST_F(Dispatch, AnyCardPathTriesCardZeroThenCardOne) {
  cards_->unit[1]->addFolder("/BOOT");
  cards_->unit[1]->addFile("/BOOT/BOOT.ELF", fileText(VARROW_TEST_PROG));
  // The loader stage gets the second card's path (the stand-in cards do not
  // travel to it, so it cannot read the file and ends with status 0).
  ChildRun run = launch("mc:/BOOT/BOOT.ELF");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("\"mc1:/BOOT/BOOT.ELF\""), std::string::npos) << run.output;

  // The file is on neither card, and the message names mc1, the last card tried.
  run = launch("mc:/BOOT/OTHER.ELF");
  EXPECT_NE(run.output.find("returned: This file isn't an ELF: mc1:/BOOT/OTHER.ELF."), std::string::npos)
      << run.output;
}

// Without a runner the program does not start and status is 0. The runner script keeps its last
// argument in f, the program file, and prints its first argument, "--fast" from the setting, then
// exits with 5, which becomes the child's status. bytes=52 is the size of that file.
TEST_F(Dispatch, ConsoleProgramsNeedARunner) {
  onDisc("GAME.ELF", mipsElf());
  ChildRun run = launch("cdfs:/GAME.ELF");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("console program; set VARROW_ELF_RUNNER"), std::string::npos) << run.output;

  std::string runner = root_ + "/runner.sh";
  std::ofstream(runner) << "#!/bin/sh\nfor f; do :; done\n"
                        << "echo \"runner: $1 argv0=$VARROW_ELF_ARGV0 bytes=$(wc -c < \"$f\")\"\nexit 5\n";
  chmod(runner.c_str(), 0755);
  setenv("VARROW_ELF_RUNNER", (runner + " --fast").c_str(), 1);
  run = launch("cdfs:/GAME.ELF");
  // Unset right after, so no later launch sees this runner.
  unsetenv("VARROW_ELF_RUNNER");
  EXPECT_EQ(run.status, 5) << run.output;
  EXPECT_NE(run.output.find("runner: --fast argv0=cdfs:/GAME.ELF bytes=52"), std::string::npos) << run.output;
}

// The browser command prints Exit(0), and the power-off command leaves without any "returned"
// line.
TEST_F(Dispatch, CommandsThatLeaveTheProgram) {
  ChildRun run = launch("misc/ps2browser");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("Exit(0)"), std::string::npos) << run.output;

  run = launch("MISC/PS2PowerOff");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.find("returned"), std::string::npos) << run.output;
}

// The system menu file exists only on card 1, so the moduleload arguments name mc1.
TEST_F(Dispatch, SystemMenuFromEitherCard) {
  buildOsdsysPath();
  std::string onCard = std::string(launchState().osdsysPath).substr(3);  // after "mc:"
  cards_->unit[1]->addFile(onCard, "kelf");
  ChildRun run = launch("MISC/OSDSYS");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("LoadExecPS2 \"moduleload\"\n"
                            "  argv[0] = \"-m rom0:SIO2MAN\"\n"
                            "  argv[1] = \"-m rom0:MCMAN\"\n"
                            "  argv[2] = \"-m rom0:MCSERV\"\n"
                            "  argv[3] = \"-x mc1:" + onCard + "\"\n"),
            std::string::npos)
      << run.output;

  // A configured path that is nowhere.
  settings().LK_Flag[SLOT_OSDSYS] = 1;
  std::snprintf(settings().LK_Path[SLOT_OSDSYS], kSettingsPathSize, "mc:/SYS/NONE.ELF");
  run = launch("MISC/OSDSYS");
  EXPECT_NE(run.output.find("returned: mc:/SYS/NONE.ELF is Not Found."), std::string::npos) << run.output;
}

// The console's own cards and disk, which travel to the loader stage.
class DispatchOnMedia : public ::testing::Test {
 protected:
  // No card device is registered here; files are written through fio to the console's own media
  // under the root.
  void SetUp() override {
    root_ = openLaunchRoot("media");
    ASSERT_FALSE(root_.empty());
  }
  void TearDown() override { std::system(("rm -rf '" + root_.substr(0, root_.rfind('/')) + "'").c_str()); }
  std::string root_;
};

// The file is written through fio inside the child, then found on the second card and run (status
// 7).
TEST_F(DispatchOnMedia, ProgramOnTheSecondCard) {
  ChildRun run = runInChild([] {
    fioMkdir("mc1:/BOOT");
    std::string bytes = fileText(VARROW_TEST_PROG);
    int fd = fioOpen("mc1:/BOOT/BOOT.ELF", FIO_O_WRONLY | FIO_O_CREAT);
    fioWrite(fd, bytes.data(), static_cast<int>(bytes.size()));
    fioClose(fd);
    launchPath("mc:/BOOT/BOOT.ELF");
  });
  EXPECT_EQ(run.status, 7) << run.output;
  EXPECT_NE(run.output.find("argv[0]=mc1:/BOOT/BOOT.ELF"), std::string::npos) << run.output;
}

// The program on a partition gets host: plus its file name as argv[0]. The partition itself, being
// a folder, is not an ELF.
TEST_F(DispatchOnMedia, ProgramOnAPartitionSeesItsFolderAsHost) {
  ASSERT_TRUE(pfsPutFile(root_ + "/hdd0.img", "__common", "/BIN/X.ELF", fileText(VARROW_TEST_PROG)));
  ChildRun run = runInChild([] { launchPath("hdd0:/__common/BIN/X.ELF"); });
  EXPECT_EQ(run.status, 7) << run.output;
  EXPECT_NE(run.output.find("argv[0]=host:X.ELF"), std::string::npos) << run.output;

  run = runInChild([] { launchPath("hdd0:/__common"); });
  EXPECT_NE(run.output.find("returned: This file isn't an ELF: hdd0:/__common."), std::string::npos) << run.output;
}

// mass:/APPS/X.ELF reaches the program as mass:APPS/X.ELF.
TEST_F(DispatchOnMedia, UsbProgramLosesTheSlashAfterTheDevice) {
  writeTree(root_ + "/mass", {{"APPS/X.ELF", fileText(VARROW_TEST_PROG)}});
  ChildRun run = runInChild([] { launchPath("mass:/APPS/X.ELF"); });
  EXPECT_EQ(run.status, 7) << run.output;
  EXPECT_NE(run.output.find("argv[0]=mass:APPS/X.ELF"), std::string::npos) << run.output;
}

// Only the "mc:/B" start and the "EXEC-SYSTEM/osd" part are checked, so the region letter and the
// rest of the name may vary.
TEST(OsdsysPath, FileNameFollowsRegionAndVersion) {
  buildOsdsysPath();
  EXPECT_EQ(std::string(launchState().osdsysPath).substr(0, 5), "mc:/B");
  EXPECT_NE(std::string(launchState().osdsysPath).find("EXEC-SYSTEM/osd"), std::string::npos);
}

}  // namespace
