// Launching from the launcher, run headless on a console root: programs on the
// memory cards through the loader stage, console programs and their runner,
// the commands that leave the program, system programs, and the disc.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "support/harness.h"
#include "support/launch_disc.h"
#include "support/mc_images.h"

using harness::hasLineContaining;
using harness::TestConsole;

namespace {

// A console started from its USB stick, where its configuration lives.
struct UsbStart {
  TestConsole console;
  std::vector<std::string> argv{"mass:/BOOT/VARROW.ELF"};

  // Initialises the root and puts the configuration, with its version line in front, where the
  // program started from mass:/BOOT/ looks for it.
  explicit UsbStart(const std::string& cnf) {
    console.init();
    console.writeRootFile("mass/BOOT/PATHFOLD.CNF", "CNF_version = 3\n" + cnf);
  }
  // The options carry extra environment, such as VARROW_ELF_RUNNER, into the run.
  harness::RunResult run(const std::string& script, const harness::RunOptions& options = {}) {
    return console.run(script, argv, options);
  }
  // Puts a file onto memory card `card` (0 or 1) of the console.
  void onCard(int card, const std::string& path, const std::vector<uint8_t>& bytes) {
    auto mc = mctest::mountCard(console.root() + "/mc" + std::to_string(card) + ".ps2");
    ASSERT_TRUE(mc);
    // For "/APPS/PROG.ELF" the last slash is at 5, so "/APPS" is made first. A path whose only
    // slash is at 0 needs no folder. The result of mkdir is not checked, so a folder that already
    // exists does not stop the write.
    size_t slash = path.rfind('/');
    if (slash > 0) mc->mkdir(path.substr(0, slash).c_str());
    ASSERT_GE(mctest::writeFile(*mc, path, bytes), 0);
  }
};

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

// The configured path is mc:/ with no card number, and the file is on card 1 only. The argv[0]
// printed by the test program is therefore mc1:/APPS/PROG.ELF. Status 7 rather than the launcher's
// 0 shows that the test program ended the run.
TEST(LaunchE2E, ProgramOnEitherCardRunsInPlaceOfTheLauncher) {
  UsbStart usb("LK_auto_E1 = mc:/APPS/PROG.ELF\nLK_auto_Timer = 0\n");
  usb.onCard(1, "/APPS/PROG.ELF", mctest::fileBytes(VARROW_TEST_PROG));
  auto r = usb.run("wait 3000\n");
  EXPECT_EQ(r.status, 7) << r.out << r.err;
  EXPECT_TRUE(hasLineContaining(harness::splitLines(r.out), "test program: argc=1 argv[0]=mc1:/APPS/PROG.ELF"))
      << r.out;
}

TEST(LaunchE2E, FilesThatAreNoProgramAndUnknownDevices) {
  struct Case {
    const char* what;
    std::string path;
    std::vector<uint8_t> bytes;
    std::string message;
  } cases[] = {
      {"empty", "mc0:/APPS/X.ELF", {}, "This file isn't an ELF: mc0:/APPS/X.ELF."},
      {"text", "mc0:/APPS/X.ELF", bytesOf("just some text\n"), "This file isn't an ELF: mc0:/APPS/X.ELF."},
      {"position-independent", "mc0:/APPS/X.ELF", mctest::fileBytes(VARROW_TEST_PROG_PIE),
       "This file isn't an ELF: mc0:/APPS/X.ELF."},
      {"unknown device", "ftp:/X.ELF", {}, "ftp:/X.ELF is Not Found."},
  };
  // Each case gets a new console. An empty file, text, and a position-independent build are all
  // refused with the same message. The unknown ftp: device is reported as Not Found.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UsbStart usb("LK_Circle_E1 = " + c.path + "\n");
    // Only mc0: paths are written to a card. substr(4) drops "mc0:" and leaves "/APPS/X.ELF"; the
    // ftp case gets no file.
    if (c.path.rfind("mc0:", 0) == 0) usb.onCard(0, c.path.substr(4), c.bytes);
    auto r = usb.run("wait 500\npress Circle\nwait 500\nsnapshot shot\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(hasLineContaining(usb.console.snapshotText("shot"), c.message)) << r.out;
  }
}

TEST(LaunchE2E, ConsoleProgramWithAndWithoutRunner) {
  // Builds a bare 52-byte 32-bit ELF header: the magic, then class 1, little-endian data, version
  // 1, e_type 2 (executable) at offset 16, and e_machine 8 (MIPS) at offset 18. Without a runner,
  // the output tells the user to set VARROW_ELF_RUNNER.
  std::string header(52, '\0');
  header.replace(0, 7, "\x7f" "ELF\x01\x01\x01", 7);
  header[16] = 2;
  header[18] = 8;
  UsbStart usb("LK_Circle_E1 = mc0:/APPS/GAME.ELF\n");
  usb.onCard(0, "/APPS/GAME.ELF", bytesOf(header));
  auto r = usb.run("wait 500\npress Circle\nwait 500\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("set VARROW_ELF_RUNNER"), std::string::npos) << r.out;

  std::string runner = usb.console.dir() + "/runner.sh";
  // The script gets the program's path as $1, and its wc count must be the 52 header bytes. It
  // also gets the launch path in VARROW_ELF_ARGV0.
  harness::writeFile(runner, "#!/bin/sh\necho \"runner got $(wc -c < \"$1\") bytes for $VARROW_ELF_ARGV0\"\n");
  // The mode 0755 makes the runner executable.
  chmod(runner.c_str(), 0755);
  harness::RunOptions options;
  options.env.push_back({"VARROW_ELF_RUNNER", runner});
  r = usb.run("wait 500\npress Circle\nwait 500\n", options);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("runner got 52 bytes for mc0:/APPS/GAME.ELF"), std::string::npos) << r.out;
}

TEST(LaunchE2E, CommandsThatLeaveAndSystemPrograms) {
  UsbStart usb("LK_Circle_E1 = MISC/PS2Browser\nLK_Cross_E1 = MISC/PS2PowerOff\n"
               "LK_Square_E1 = MISC/OSDSYS\nLK_Triangle_E1 = MISC/PS2Disc\n");
  // PS2Browser leaves the program with Exit(0), and PS2PowerOff with a power-off line; both runs
  // still end with status 0.
  auto r = usb.run("wait 500\npress Circle\nwait 500\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Exit(0)"), std::string::npos) << r.out;

  r = usb.run("wait 500\npress Cross\nwait 500\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Power off"), std::string::npos) << r.out;

  // The system menu of an American console (ROM version 0220A...), on card 1.
  usb.onCard(1, "/BAEXEC-SYSTEM/osdmain.elf", bytesOf("kelf"));
  // OSDSYS finds osdmain.elf on card 1. It goes through moduleload, which loads the three rom0
  // card modules before the -x path.
  r = usb.run("wait 500\npress Square\nwait 500\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("LoadExecPS2 \"moduleload\"\n  argv[0] = \"-m rom0:SIO2MAN\"\n"
                       "  argv[1] = \"-m rom0:MCMAN\"\n  argv[2] = \"-m rom0:MCSERV\"\n"
                       "  argv[3] = \"-x mc1:/BAEXEC-SYSTEM/osdmain.elf\"\n"),
            std::string::npos)
      << r.out;

  // A PlayStation disc in the drive.
  ASSERT_TRUE(makeIso(usb.console.root() + "/cdrom.iso", {{"SYSTEM.CNF", "BOOT = cdrom:\\SLUS_000.01;1\nVER = 1.10\n"}}));
  // A SYSTEM.CNF with BOOT instead of BOOT2 starts rom0:PS1DRV, passing the boot path and the VER
  // value as arguments.
  r = usb.run("wait 500\npress Triangle\nwait 500\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("LoadExecPS2 \"rom0:PS1DRV\"\n  argv[0] = \"cdrom:\\SLUS_000.01;1\"\n  argv[1] = \"1.10\"\n"),
            std::string::npos)
      << r.out;
}

TEST(LaunchE2E, LauncherLineFollowsTheDisc) {
  UsbStart usb("");
  std::string ps2 = usb.console.dir() + "/ps2.iso";
  std::string esr = usb.console.dir() + "/esr.iso";
  // The BOOT2 line makes this image show as a PS2 CD. The sector patched into the video image
  // makes it pass the check logged as Check_ESR_Disc => 1.
  ASSERT_TRUE(makeIso(ps2, {{"SYSTEM.CNF", "BOOT2 = cdrom0:\\SLUS_200.62;1\nVER = 1.00\n"}}));
  ASSERT_TRUE(makeIso(esr, {{"VIDEO_TS/VIDEO_TS.IFO", "ifo"}}));
  ASSERT_TRUE(patchSector(esr, 14, 37, "+NSR"));
  // Each disc command swaps the drive's image while the launcher runs, and "disc none" empties it.
  // The launcher line then goes from No Disc through PS2 CD and ESR DVD (off) back to No Disc.
  auto r = usb.run("wait 500\nsnapshot none\ndisc " + ps2 + "\nwait 500\nsnapshot in\ndisc " + esr +
                   "\nwait 500\nsnapshot esr\ndisc none\nwait 500\nsnapshot out\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(hasLineContaining(usb.console.snapshotText("none"), "No Disc")) << r.out;
  EXPECT_TRUE(hasLineContaining(usb.console.snapshotText("in"), "PS2 CD"));
  EXPECT_TRUE(hasLineContaining(usb.console.snapshotText("esr"), "ESR DVD (off)"));
  EXPECT_NE(r.out.find("Check_ESR_Disc => 1"), std::string::npos) << r.out;
  EXPECT_TRUE(hasLineContaining(usb.console.snapshotText("out"), "No Disc"));
}
