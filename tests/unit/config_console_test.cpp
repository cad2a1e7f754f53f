// Where configuration files are found and written, on a real console root.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "config/language.h"
#include "config/locations.h"
#include "config/settings.h"
#include "launch/globals.h"
#include "launch/modules.h"
#include "platform/fileio.h"
#include "support/config_console.h"

namespace {

std::string cnfWithTitle(const char* title) {
  return std::string("CNF_version = 3\r\nMenu_Title = ") + title + "\r\n";
}

class ConfigOnConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(console.ok());
    installDefaultLanguage();
    resetSettings();
    cnfNumber = 0;
    formCnfFileName();
  }
  ConfigConsole console;
  char message[kSettingsPathSize] = {};
  char out[kSettingsPathSize] = {};
};

TEST_F(ConfigOnConsole, UsbConfigurationDirectoryKeepsItsFileWithoutACardFolder) {
  std::strcpy(PathfoldDir, "mass:/CFG/");
  console.writeHost("mass/CFG/ELF.ELF", "x");
  Settings->Menu_Pages = 3;
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  EXPECT_STREQ(message, "Saved Config (mass:/CFG/PATHFOLD.CNF)");
  EXPECT_EQ(console.readHost("mass/CFG/PATHFOLD.CNF").rfind("CNF_version = 3\r\nLK_auto_E1 = \r\n", 0), 0u);

  resetSettings();
  testing::internal::CaptureStdout();
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  std::string debug = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Settings->Menu_Pages, 3);
  EXPECT_NE(debug.find("CNF_size=" + std::to_string(console.readHost("mass/CFG/PATHFOLD.CNF").size())),
            std::string::npos);
}

TEST_F(ConfigOnConsole, VrwPathsFindTheSystemConfigurationPartition) {
  std::strcpy(PathfoldDir, "mass:/CFG/");
  console.writeHost("hdd0.pfs/__sysconf/FMCB/IPCONFIG.DAT", "192.168.0.10 255.255.255.0 192.168.0.1");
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
  EXPECT_STREQ(out, "mass:/CFG/IPCONFIG.DAT");
}

TEST_F(ConfigOnConsole, WithoutADiskNothingIsMounted) {
  ASSERT_EQ(::unlink((console.root() + "/hdd0.img").c_str()), 0);
  std::strcpy(PathfoldDir, "mass:/CFG/");
  EXPECT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), 0);
  EXPECT_STREQ(out, "VRW:/IPCONFIG.DAT");
  EXPECT_LT(fioDopen("pfs0:/"), 0);
}

TEST_F(ConfigOnConsole, OverrideToAMissingPartitionIsNotApplied) {
  std::strcpy(PathfoldDir, "mass:/CFG/");
  std::strcpy(Settings->CNF_Path, "hdd0:/NOSUCHPART/CFG/");
  applyCnfPath();
  EXPECT_STREQ(PathfoldDir, "mass:/CFG/");
  std::strcpy(Settings->CNF_Path, "hdd0:/__common/CFG/");
  applyCnfPath();
  EXPECT_STREQ(PathfoldDir, "hdd0:/__common/CFG/");
}

TEST_F(ConfigOnConsole, ConfigurationInsideAPartition) {
  console.writeHost("hdd0.pfs/__common/CFG/PATHFOLD2.CNF", cnfWithTitle("on the disk"));
  std::strcpy(PathfoldDir, "hdd0:/__common/CFG/");
  ASSERT_EQ(loadConfig(message, "PATHFOLD2.CNF"), 0);
  EXPECT_STREQ(Settings->Menu_Title, "on the disk");
  std::strcpy(Settings->Menu_Title, "saved on the disk");
  ASSERT_EQ(saveConfig(message, "PATHFOLD2.CNF"), 1);
  EXPECT_NE(console.readHost("hdd0.pfs/__common/CFG/PATHFOLD2.CNF").find("Menu_Title = saved on the disk\r\n"),
            std::string::npos);
}

}  // namespace
