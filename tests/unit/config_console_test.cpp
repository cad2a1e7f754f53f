// Where configuration files are found and written, on a real console root.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "config/cnf_reader.h"
#include "config/config_file.h"
#include "config/config_state.h"
#include "config/lang_file.h"
#include "config/locations.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/vrw_path.h"
#include "launch/config_commands.h"
#include "platform/fileio.h"
#include "platform/gs.h"
#include "support/config_console.h"
#include "support/pfs_support.h"
#include "ui/screen.h"

namespace {

// Builds a minimal file with a version line and a title line, each ending in CRLF.
std::string cnfWithTitle(const char* title) {
  return std::string("CNF_version = 3\r\nMenu_Title = ") + title + "\r\n";
}

// Shared state such as settings(), coreState() and configState() persists between tests, so SetUp
// restores the English texts and file number 0 before each test.
class ConfigOnConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(console.ok());
    installDefaultLanguage();
    configState().cnfNumber = 0;
    formCnfFileName();
  }
  ConfigConsole console;
  // out receives paths resolved from VRW: names and is compared after each call.
  char message[kSettingsPathSize] = {};
  char out[kSettingsPathSize] = {};
};

TEST_F(ConfigOnConsole, UsbConfigurationDirectoryKeepsItsFileWithoutACardFolder) {
  std::strcpy(coreState().PathfoldDir, "mass:/CFG/");
  console.writeHost("mass/CFG/ELF.ELF", "x");
  settings().Menu_Pages = 3;
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  EXPECT_STREQ(message, "Saved Config (mass:/CFG/PATHFOLD.CNF)");
  // rfind with position 0 is a starts-with check: the saved file opens with the version line, then
  // LK_auto_E1 with an empty value.
  EXPECT_EQ(console.readHost("mass/CFG/PATHFOLD.CNF").rfind("CNF_version = 3\r\nLK_auto_E1 = \r\n", 0), 0u);

  // resetSettings clears Menu_Pages, so the 3 seen after loading must come from the file.
  // loadConfig reports success as 0, while saveConfig reports it as 1.
  resetSettings();
  testing::internal::CaptureStdout();
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  std::string debug = testing::internal::GetCapturedStdout();
  EXPECT_EQ(settings().Menu_Pages, 3);
  // The CNF_size debug line must match the byte count of the file on the host side.
  EXPECT_NE(debug.find("CNF_size=" + std::to_string(console.readHost("mass/CFG/PATHFOLD.CNF").size())),
            std::string::npos);
}

TEST_F(ConfigOnConsole, VrwPathsFindTheSystemConfigurationPartition) {
  std::strcpy(coreState().PathfoldDir, "mass:/CFG/");
  // The file exists only inside the __sysconf partition of the disk image, so resolving VRW: must
  // mount that partition and map to pfs0:.
  ASSERT_TRUE(pfsPutFile(console.root() + "/hdd0.img", "__sysconf", "/FMCB/IPCONFIG.DAT",
                         "192.168.0.10 255.255.255.0 192.168.0.1"));
  for (int pass = 0; pass < 2; ++pass) {  // the partition stays mounted in between
    ASSERT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), 1) << pass;
    EXPECT_STREQ(out, "pfs0:/FMCB/IPCONFIG.DAT");
    EXPECT_EQ(readConsoleFile(out), "192.168.0.10 255.255.255.0 192.168.0.1");
  }
  // Beside the configuration itself comes first (started from USB, its
  // drivers are in).
  loadUsbMass();
  console.writeHost("mass/CFG/IPCONFIG.DAT", "usb");
  ASSERT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), 1);
  // Once a copy exists in the configuration directory itself, it wins over the partition copy.
  EXPECT_STREQ(out, "mass:/CFG/IPCONFIG.DAT");
}

TEST_F(ConfigOnConsole, WithoutADiskNothingIsMounted) {
  // With the disk image gone, resolution returns 0 and leaves out holding the unresolved VRW:
  // path.
  ASSERT_EQ(::unlink((console.root() + "/hdd0.img").c_str()), 0);
  std::strcpy(coreState().PathfoldDir, "mass:/CFG/");
  EXPECT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), 0);
  EXPECT_STREQ(out, "VRW:/IPCONFIG.DAT");
  EXPECT_LT(fioDopen("pfs0:/"), 0);
}

TEST_F(ConfigOnConsole, OverrideToAMissingPartitionIsNotApplied) {
  std::strcpy(coreState().PathfoldDir, "mass:/CFG/");
  std::strcpy(settings().CNF_Path, "hdd0:/NOSUCHPART/CFG/");
  // applyCnfPath replaces PathfoldDir only when the override's folder exists, so a missing
  // partition keeps the previous directory.
  applyCnfPath();
  EXPECT_STREQ(coreState().PathfoldDir, "mass:/CFG/");
  std::strcpy(settings().CNF_Path, "hdd0:/__common/CFG/");
  applyCnfPath();
  EXPECT_STREQ(coreState().PathfoldDir, "hdd0:/__common/CFG/");
}

TEST_F(ConfigOnConsole, ConfigurationInsideAPartition) {
  ASSERT_TRUE(pfsPutFile(console.root() + "/hdd0.img", "__common", "/CFG/PATHFOLD2.CNF", cnfWithTitle("on the disk")));
  std::strcpy(coreState().PathfoldDir, "hdd0:/__common/CFG/");
  ASSERT_EQ(loadConfig(message, "PATHFOLD2.CNF"), 0);
  EXPECT_STREQ(settings().Menu_Title, "on the disk");
  std::strcpy(settings().Menu_Title, "saved on the disk");
  ASSERT_EQ(saveConfig(message, "PATHFOLD2.CNF"), 1);
  // pfsGetFile reads the partition straight from the image, which proves saveConfig wrote through
  // pfs.
  EXPECT_NE(pfsGetFile(console.root() + "/hdd0.img", "__common", "/CFG/PATHFOLD2.CNF").find("Menu_Title = saved on the disk\r\n"),
            std::string::npos);
}

}  // namespace

namespace {

TEST_F(ConfigOnConsole, MainFileOnlyInTheCardFolderMovesTheConfigurationDirectory) {
  ASSERT_EQ(fioMkdir("mc0:/SYS-CONF"), 0);
  ASSERT_EQ(fioMkdir("mc0:/APPS"), 0);
  ASSERT_TRUE(writeConsoleFile("mc0:/SYS-CONF/PATHFOLD.CNF", cnfWithTitle("from the card")));
  ASSERT_TRUE(writeConsoleFile("mc0:/SYS-CONF/IPCONFIG.DAT", "ip"));
  std::strcpy(coreState().PathfoldDir, "mc0:/APPS/");
  // The file is found only in mc0:/SYS-CONF. Loading moves PathfoldDir there, yet the message
  // still names the folder that was asked for.
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  EXPECT_STREQ(settings().Menu_Title, "from the card");
  EXPECT_STREQ(coreState().PathfoldDir, "mc0:/SYS-CONF/");
  EXPECT_STREQ(message, "Loaded Config (mc0:/APPS/PATHFOLD.CNF)");
  // Later VRW: lookups use the moved directory.
  ASSERT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), 1);
  EXPECT_STREQ(out, "mc0:/SYS-CONF/IPCONFIG.DAT");
}

TEST_F(ConfigOnConsole, VrwPathsPreferTheCardOfTheConfigurationDirectory) {
  for (const char* card : {"mc0:/SYS-CONF", "mc1:/SYS-CONF"}) ASSERT_EQ(fioMkdir(card), 0);
  ASSERT_TRUE(writeConsoleFile("mc0:/SYS-CONF/IPCONFIG.DAT", "card 0"));
  ASSERT_TRUE(writeConsoleFile("mc1:/SYS-CONF/IPCONFIG.DAT", "card 1"));
  std::strcpy(coreState().PathfoldDir, "mc1:/BOOT/");
  // With both cards holding the file, the card named in PathfoldDir is preferred. After mc0's copy
  // is removed, the lookup falls back to mc1.
  ASSERT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), 1);
  EXPECT_STREQ(out, "mc1:/SYS-CONF/IPCONFIG.DAT");
  std::strcpy(coreState().PathfoldDir, "mc0:/BOOT/");
  ASSERT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), 1);
  EXPECT_STREQ(out, "mc0:/SYS-CONF/IPCONFIG.DAT");
  ASSERT_EQ(fioRemove("mc0:/SYS-CONF/IPCONFIG.DAT"), 0);
  ASSERT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), 1);
  EXPECT_STREQ(out, "mc1:/SYS-CONF/IPCONFIG.DAT");
}

TEST_F(ConfigOnConsole, SaveWithoutAFileGoesToTheFirstCardsSystemFolder) {
  loadUsbMass();
  std::strcpy(coreState().PathfoldDir, "mass:/CFG/");
  console.writeHost("mass/CFG/VARROW.ELF", "x");
  // The test expects 0 here, meaning that card slot is the first one the save rule considers.
  EXPECT_EQ(firstFormattedMc(), 0);

  // No SYS-CONF folder on the first card: the configuration directory.
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  EXPECT_STREQ(message, "Saved Config (mass:/CFG/PATHFOLD.CNF)");
  ASSERT_EQ(fioRemove("mass:/CFG/PATHFOLD.CNF"), 0);

  ASSERT_EQ(fioMkdir("mc0:/SYS-CONF"), 0);
  // Once mc0:/SYS-CONF exists, saving goes there and not to mass:/CFG. Saving leaves PathfoldDir
  // unchanged; only a load moves it.
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  EXPECT_STREQ(message, "Saved Config (mc0:/SYS-CONF/PATHFOLD.CNF)");
  EXPECT_EQ(readConsoleFile("mc0:/SYS-CONF/PATHFOLD.CNF").rfind("CNF_version = 3\r\n", 0), 0u);
  EXPECT_FALSE(console.hostExists("mass/CFG/PATHFOLD.CNF"));
  EXPECT_STREQ(coreState().PathfoldDir, "mass:/CFG/");

  // The file now found there is loaded from there, and the folder follows it.
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  EXPECT_STREQ(coreState().PathfoldDir, "mc0:/SYS-CONF/");
}

TEST_F(ConfigOnConsole, NoCardsAnswer) {
  ASSERT_EQ(::unlink((console.root() + "/mc0.ps2").c_str()), 0);
  ASSERT_EQ(::unlink((console.root() + "/mc1.ps2").c_str()), 0);
  // With both card images removed, the test expects -11. Saving and loading then both fail with
  // -1, because PathfoldDir names a folder that does not exist.
  EXPECT_EQ(firstFormattedMc(), -11);
  std::strcpy(coreState().PathfoldDir, "mass:/NOWHERE/");
  EXPECT_EQ(saveConfig(message, "PATHFOLD.CNF"), -1);
  EXPECT_STREQ(message, "Failed To Save PATHFOLD.CNF");
  EXPECT_EQ(loadConfig(message, "PATHFOLD.CNF"), -1);
  EXPECT_STREQ(message, "Failed To Load PATHFOLD.CNF");
}

}  // namespace

namespace {

// Adds three numbered files in mass:/CFG. PATHFOLD1.CNF names a language file that translates
// entries 46 and 16.
class ConfigCommands : public ConfigOnConsole {
 protected:
  void SetUp() override {
    ConfigOnConsole::SetUp();
    screenSetRegion('A');
    screenInit(GS_MODE_NTSC);
    loadUsbMass();
    std::strcpy(coreState().PathfoldDir, "mass:/CFG/");
    console.writeHost("mass/CFG/PATHFOLD.CNF", cnfWithTitle("file 0"));
    console.writeHost("mass/CFG/PATHFOLD1.CNF", cnfWithTitle("file 1") + "LANG_FILE = mass:/CFG/DE.LNG\r\n");
    console.writeHost("mass/CFG/PATHFOLD2.CNF", cnfWithTitle("file 2"));
    console.writeHost("mass/CFG/DE.LNG", "lang(46,,\"Geladen\")\r\nlang(16,,\"Dateien\")\r\n");
  }
  // Settings and language are shared state, so the file number, file count and language are put
  // back to English for later tests.
  void TearDown() override {
    configState().cnfNumber = 0;
    coreState().cnfCount = 1;
    settings().LANG_FILE[0] = '\0';
    loadLanguage();
  }
};

TEST_F(ConfigCommands, LoadCnfStepsCycleOverTheNumberedFiles) {
  coreState().cnfCount = 3;
  configState().cnfNumber = 2;
  // Stepping forward from number 2 with a count of 3 wraps to 0, and stepping back from 0 wraps to
  // 2.
  EXPECT_EQ(nextConfig(), 0);
  EXPECT_EQ(configState().cnfNumber, 0);
  EXPECT_STREQ(settings().Menu_Title, "file 0");
  EXPECT_STREQ(coreState().launcherMessage, "Loaded Config (mass:/CFG/PATHFOLD.CNF)");
  EXPECT_EQ(prevConfig(), 0);
  EXPECT_EQ(configState().cnfNumber, 2);
  EXPECT_STREQ(configState().cnfFileName, "PATHFOLD2.CNF");
  EXPECT_STREQ(settings().Menu_Title, "file 2");

  // A file with its own language: the message and the commands follow it.
  EXPECT_EQ(prevConfig(), 0);
  EXPECT_STREQ(settings().Menu_Title, "file 1");
  EXPECT_STREQ(coreState().launcherMessage, "Geladen (mass:/CFG/PATHFOLD1.CNF)");
  // The language file's entry 16 replaces the command name in the Circle key path, while the MISC
  // prefix stays because the file does not translate it.
  EXPECT_STREQ(settings().LK_Path[SLOT_Circle], "MISC/Dateien");

  // A missing file leaves the defaults, in the language now in force.
  ASSERT_EQ(fioRemove("mass:/CFG/PATHFOLD.CNF"), 0);
  // Failure returns -1, and Menu_Title goes back to its empty default. The message stays English
  // because DE.LNG does not translate it.
  EXPECT_EQ(prevConfig(), -1);
  EXPECT_STREQ(coreState().launcherMessage, "Failed To Load PATHFOLD.CNF");
  EXPECT_STREQ(settings().Menu_Title, "");
}

TEST_F(ConfigCommands, WithOneFileBothStepsReloadIt) {
  coreState().cnfCount = 1;
  configState().cnfNumber = 0;
  // With a count of 1, both directions land on number 0 and reload the same file.
  EXPECT_EQ(nextConfig(), 0);
  EXPECT_STREQ(configState().cnfFileName, "PATHFOLD.CNF");
  EXPECT_EQ(prevConfig(), 0);
  EXPECT_STREQ(configState().cnfFileName, "PATHFOLD.CNF");
  EXPECT_STREQ(settings().Menu_Title, "file 0");
}

TEST_F(ConfigCommands, ReloadAppliesTheOverride) {
  console.writeHost("mass/CFG/PATHFOLD.CNF", cnfWithTitle("file 0") + "CNF_Path = mass:/OTHER/\r\n");
  // reloadConfig reads the current file again and applies its CNF_Path override to PathfoldDir.
  EXPECT_EQ(reloadConfig(), 0);
  EXPECT_STREQ(coreState().PathfoldDir, "mass:/OTHER/");
}

TEST_F(ConfigCommands, SetCnfPathReportsWhetherTheFolderTookEffect) {
  // The file name is stripped, and the folder with its trailing slash is stored in CNF_Path and
  // reported as Valid or Bogus.
  applyChosenCnfPath("mass:/OTHER/PATHFOLD.CNF");
  EXPECT_STREQ(settings().CNF_Path, "mass:/OTHER/");
  EXPECT_STREQ(coreState().PathfoldDir, "mass:/OTHER/");
  EXPECT_STREQ(coreState().launcherMessage, "Valid CNF Path = \"mass:/OTHER/\"");
  applyChosenCnfPath("hdd0:/NOSUCHPART/CFG/X.CNF");
  // A Bogus folder leaves PathfoldDir where it was.
  EXPECT_STREQ(coreState().PathfoldDir, "mass:/OTHER/");
  EXPECT_STREQ(coreState().launcherMessage, "Bogus CNF Path = \"hdd0:/NOSUCHPART/CFG/\"");
  applyChosenCnfPath(nullptr);  // nothing picked: the override as it stands
  EXPECT_STREQ(coreState().launcherMessage, "Bogus CNF Path = \"hdd0:/NOSUCHPART/CFG/\"");
}

}  // namespace
