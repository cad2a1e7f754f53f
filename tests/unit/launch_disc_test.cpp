// Disc recognition: SYSTEM.CNF, the special PlayStation discs, the ESR mark,
// the poll with its refinement, and the PS2Disc command's outcomes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "core/core_state.h"
#include "core/disc.h"
#include "core/settings.h"
#include "launch/dispatch.h"
#include "launch/launch_state.h"
#include "launch/region.h"
#include "launch/system_cnf.h"
#include "platform/cdvd.h"
#include "platform/fileio.h"
#include "platform/host/fileio/device.h"
#include "platform/host/system/modules.h"
#include "support/fs_memory_device.h"
#include "support/launch_disc.h"
#include "support/launch_run.h"

namespace {

// SetUp opens a launch root named "disc". Tests place the disc image at cdrom.iso and an optional
// raw type at cdrom.type under it, and removing the image leaves no disc at all.
class Disc : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = openLaunchRoot("disc");
    ASSERT_FALSE(root_.empty());
  }
  // Cutting root_ at its last slash removes the parent folder, so the whole tree made for the test
  // goes.
  void TearDown() override { std::system(("rm -rf '" + root_.substr(0, root_.rfind('/')) + "'").c_str()); }

  // Building the image needs an external ISO 9660 tool; without one the test is marked skipped.
  void putIso(const std::map<std::string, std::string>& files) {
    if (!makeIso(root_ + "/cdrom.iso", files)) GTEST_SKIP() << "no ISO 9660 tool";
  }
  // Writes a hex text such as "14" or "FD" that the tests use to set the disc's raw type.
  void putType(const char* hex) { std::ofstream(root_ + "/cdrom.type") << hex; }

  std::string root_;
};

TEST_F(Disc, SystemCnfTellsTheGameKind) {
  struct Case {
    const char* what;
    std::string cnf;
    int kind;
    const char* boot;
    const char* boot2;
    const char* ver;
  } cases[] = {
      {"BOOT and BOOT2", "BOOT = cdrom:\\SLUS_000.01;1\r\nBOOT2 = cdrom0:\\SLUS_200.62;1\r\nVER = 1.00\r\n", 2,
       "cdrom:\\SLUS_000.01;1", "cdrom0:\\SLUS_200.62;1", "1.00"},
      {"BOOT only", "BOOT = cdrom:\\SCUS_944.55;1\nTCB = 4\n", 1, "cdrom:\\SCUS_944.55;1", "", "???"},
      {"VMODE and VER only", "VMODE = PAL\nVER = 1.01\n", 0, "???", "", "1.01"},
      {"VER of 12 characters", "BOOT2 = cdrom0:\\X.ELF;1\nVER = 123456789ABC\n", 2, "???", "cdrom0:\\X.ELF;1",
       "123456789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    putIso({{"SYSTEM.CNF", c.cnf}});
    EXPECT_EQ(readSystemCnf(), c.kind);
    EXPECT_STREQ(launchState().discBoot, c.boot);
    EXPECT_STREQ(launchState().discBoot2, c.boot2);
    EXPECT_STREQ(launchState().discVer, c.ver);
  }
}

TEST_F(Disc, PlayStationDiscsWithoutSystemCnf) {
  struct Case {
    const char* file;
    int kind;
    const char* boot;
  } cases[] = {
      {"PSXMYST/MYST.CCS", 1, "SLPS_000.24"},
      {"CDROM/LASTPHOT/ALL_C.NBN", 1, "SLPS_000.65"},
      {"PSX.EXE", 1, "???"},
      {"README.TXT", 0, "???"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    putIso({{c.file, "x"}});
    EXPECT_EQ(readSystemCnf(), c.kind);
    EXPECT_STREQ(launchState().discBoot, c.boot);
    EXPECT_STREQ(launchState().discVer, "???");
  }
  unlink((root_ + "/cdrom.iso").c_str());
  EXPECT_EQ(readSystemCnf(), 0);
}

// Gives -1 with no disc, 0 for a plain image, and 1 once the four bytes are written at byte 37 of
// sector 14.
TEST_F(Disc, EsrMarkInSectorFourteen) {
  EXPECT_EQ(Check_ESR_Disc(), -1);  // no disc
  putIso({{"VIDEO_TS/VIDEO_TS.IFO", "ifo"}});
  EXPECT_EQ(Check_ESR_Disc(), 0);
  ASSERT_TRUE(patchSector(root_ + "/cdrom.iso", 14, 37, "+NSR"));
  EXPECT_EQ(Check_ESR_Disc(), 1);
}

// The first poll after the image appears reports DISC_TYPE_ESR_OFF, and the next poll reports the
// raw type itself. The refinement happens once per insertion, while discPrevRawType is still 0.
TEST_F(Disc, PollRefinesAnEsrDiscOnceWhenItComesIn) {
  EXPECT_EQ(pollDiscType(), 0);
  putIso({{"VIDEO_TS/VIDEO_TS.IFO", "ifo"}});
  ASSERT_TRUE(patchSector(root_ + "/cdrom.iso", 14, 37, "+NSR"));
  EXPECT_EQ(pollDiscType(), DISC_TYPE_ESR_OFF);
  EXPECT_EQ(coreState().discRawType, CDVD_TYPE_DVDVIDEO);
  EXPECT_EQ(coreState().discPrevRawType, 0);
  EXPECT_EQ(pollDiscType(), CDVD_TYPE_DVDVIDEO);
  EXPECT_EQ(cdStatus(), CDVD_STAT_STOP);  // the poll leaves the disc stopped

  putType("14");
  EXPECT_EQ(pollDiscType(), DISC_TYPE_ESR_ON);
  EXPECT_EQ(pollDiscType(), CDVD_TYPE_PS2DVD);
  // Any type not in the table, such as 0x42, maps to index 0, while 0xFF maps to index 15.
  EXPECT_STREQ(kDiscTypeNames[discTypeIndex(DISC_TYPE_ESR_ON)].name, "ESR DVD (on)");
  EXPECT_EQ(discTypeIndex(0x42), 0);
  EXPECT_EQ(discTypeIndex(0xFF), 15);

  // Clearing discRawType in a child makes the disc look newly inserted, so the poll runs the ESR
  // check again and its printed line can be captured.
  ChildRun run = runInChild([] {
    coreState().discRawType = 0;
    pollDiscType();
  });
  EXPECT_NE(run.output.find("Check_ESR_Disc => 1\n"), std::string::npos) << run.output;
}

// Each case clears cdrom.type first so a type left by an earlier case cannot leak into the next
// one; with no image at all the command reports 0x00.
TEST_F(Disc, DiscCommandOutcomes) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    const char* type;  // cdrom.type, or null
    std::string expected;
  } cases[] = {
      {"PlayStation game", {{"SYSTEM.CNF", "BOOT = cdrom:\\SLUS_000.01;1\nVER = 1.10\n"}}, nullptr,
       "LoadExecPS2 \"rom0:PS1DRV\"\n  argv[0] = \"cdrom:\\SLUS_000.01;1\"\n  argv[1] = \"1.10\"\n"},
      {"PlayStation 2 game without its program", {{"SYSTEM.CNF", "BOOT2 = cdrom0:\\NONE.ELF;1\n"}}, nullptr,
       "returned: This file isn't an ELF: cdrom0:\\NONE.ELF;1.\n"},
      {"audio CD", {{"TRACK.TXT", "x"}}, "FD", "returned: CDDA Failed\n"},
      {"video DVD without a player", {{"VIDEO_TS/VIDEO_TS.IFO", "ifo"}}, nullptr,
       "returned: PS2Disc => Failed CDVD 0xFE\n"},
      {"data disc", {{"README.TXT", "x"}}, nullptr, "returned: PS2Disc => Failed CDVD 0xFF\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    unlink((root_ + "/cdrom.type").c_str());
    putIso(c.files);
    if (c.type) putType(c.type);
    ChildRun run = runInChild([] { launchPath("MISC/PS2Disc"); });
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
  }
  unlink((root_ + "/cdrom.type").c_str());
  unlink((root_ + "/cdrom.iso").c_str());
  ChildRun run = runInChild([] { launchPath("MISC/PS2Disc"); });
  EXPECT_NE(run.output.find("returned: PS2Disc => Failed CDVD 0x00\n"), std::string::npos) << run.output;
}

// Status 7 is the one these tests expect when the test program has really run.
TEST_F(Disc, PlayStation2GameStartsItsProgram) {
  std::ifstream prog(VARROW_TEST_PROG, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(prog)), std::istreambuf_iterator<char>());
  putIso({{"SYSTEM.CNF", "BOOT2 = cdrom0:\\PROG.ELF;1\nVER = 1.00\n"}, {"PROG.ELF", bytes}});
  ChildRun run = runInChild([] { launchPath("MISC/PS2Disc"); });
  EXPECT_EQ(run.status, 7) << run.output;
  EXPECT_NE(run.output.find("argv[0]=cdrom0:\\PROG.ELF;1"), std::string::npos) << run.output;
}

// A patched disc leads to mc1:/BOOT/ESR.ELF, which is absent, so the message names that path.
TEST_F(Disc, EsrDiscStartsTheEsrProgramAndVideoDvdsTheirPlayer) {
  putIso({{"VIDEO_TS/VIDEO_TS.IFO", "ifo"}});
  ASSERT_TRUE(patchSector(root_ + "/cdrom.iso", 14, 37, "+NSR"));
  ChildRun run = runInChild([] { launchPath("MISC/PS2Disc"); });
  EXPECT_NE(run.output.find("Check_ESR_Disc => 1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("returned: This file isn't an ELF: mc1:/BOOT/ESR.ELF.\n"), std::string::npos)
      << run.output;

  // Not patched: the memory card's DVD player, named for the console's region.
  putIso({{"VIDEO_TS/VIDEO_TS.IFO", "ifo"}});
  // The folder name joins "B", the console's region letter and "EXEC-DVDPLAYER".
  std::string player = std::string("mc1:/B") + consoleRegion().letter + "EXEC-DVDPLAYER";
  // The player folder and file are made inside the child through fio, so the command sees them in
  // the same process.
  ChildRun made = runInChild([&] {
    fioMkdir(player.c_str());
    int fd = fioOpen((player + "/dvdplayer.elf").c_str(), FIO_O_WRONLY | FIO_O_CREAT);
    fioWrite(fd, "elf", 3);
    fioClose(fd);
    launchPath("MISC/PS2Disc");
  });
  EXPECT_NE(made.output.find("LoadExecPS2 \"moduleload\"\n  argv[0] = \"-m rom0:SIO2MAN\"\n"
                             "  argv[1] = \"-m rom0:MCMAN\"\n  argv[2] = \"-m rom0:MCSERV\"\n"
                             "  argv[3] = \"-x " + player + "/dvdplayer.elf\"\n"),
            std::string::npos)
      << made.output;
}

TEST_F(Disc, DvdPlayerInTheConsoleRom) {
  putIso({{"VIDEO_TS/VIDEO_TS.IFO", "ifo"}});
  struct Case {
    const char* module;  // the encrypted player module the ROM holds
    const char* key;
    const char* exec;
  } cases[] = {
      {"EROMDRVJ", "-k rom1:EROMDRVJ", "-x erom0:DVDPLJ"},
      {"EROMDRV", "-k rom1:EROMDRV", "-x erom0:DVDELF"},
  };
  // Each case runs in its own child, so the rom device one case installs does not carry over to
  // the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    ChildRun run = runInChild([&] {
      auto rom = installMemoryDevice("rom");
      rom->addFile(std::string("/") + c.module, moduleImageFor("ADDDRV"));
      launchPath("MISC/PS2Disc");
    });
    EXPECT_NE(run.output.find(std::string("LoadExecPS2 \"moduleload2 rom1:UDNL rom1:DVDCNF\"\n  argv[0] = \"") +
                              c.key + "\"\n  argv[1] = \"-m erom0:UDFIO\"\n  argv[2] = \"" + c.exec + "\"\n"),
              std::string::npos)
        << run.output;
  }
}

}  // namespace
