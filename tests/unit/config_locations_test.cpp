/*
 * Tests where the main config file is looked for and written, and how "VRW:/" paths resolve. It
 * uses two in-memory file systems: "mc" has card units 0 and 1, each with a /SYS-CONF folder (unit
 * 0 also has /APPS), and "tst" has /USB. Loading checks the file beside PathfoldDir first and then
 * the SYS-CONF folder of that same card. If the file is only in SYS-CONF, PathfoldDir moves there.
 * Saving writes to an existing file if there is one, otherwise to the card's SYS-CONF folder, and
 * never moves PathfoldDir. It also covers file names by number and wrapping through the numbered
 * files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/config_file.h"
#include "config/config_state.h"
#include "config/locations.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/settings.h"
#include "fs/vrw_path.h"
#include "support/config_memfs.h"

namespace {

const char kSmallFile[] = "CNF_version = 3\r\nMenu_Title = from %s\r\n";

// Builds a small config whose Menu_Title says which location was read. The 128-byte buffer is
// enough for the short labels used here.
std::string cnfFrom(const char* where) {
  char text[128];
  std::snprintf(text, sizeof text, kSmallFile, where);
  return text;
}

class ConfigLocations : public ::testing::Test {
 protected:
  void SetUp() override {
    installDefaultLanguage();
    cards.mkdir(0, "/SYS-CONF");
    cards.mkdir(1, "/SYS-CONF");
    cards.mkdir(0, "/APPS");
    usb.mkdir(0, "/USB");
  }
  // Device "mc" with units 0 and 1 gives the mc0: and mc1: paths.
  MemFs cards{"mc"};
  MemFs usb{"tst"};
  char message[kSettingsPathSize] = {};
  char out[kSettingsPathSize] = {};
};

TEST_F(ConfigLocations, MainFileOnlyInTheCardFolderMovesTheConfigurationDirectory) {
  std::strcpy(coreState().PathfoldDir, "mc0:/APPS/");
  cards.put(0, "/SYS-CONF/PATHFOLD.CNF", cnfFrom("sysconf"));
  cards.put(0, "/SYS-CONF/IPCONFIG.DAT", "x");
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  EXPECT_STREQ(settings().Menu_Title, "from sysconf");
  EXPECT_STREQ(coreState().PathfoldDir, "mc0:/SYS-CONF/");
  // The message keeps the path beside the program even though the file came from SYS-CONF.
  EXPECT_STREQ(message, "Loaded Config (mc0:/APPS/PATHFOLD.CNF)");
  EXPECT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), 1);
  EXPECT_STREQ(out, "mc0:/SYS-CONF/IPCONFIG.DAT");
}

TEST_F(ConfigLocations, TheFileBesideTheProgramComesFirst) {
  std::strcpy(coreState().PathfoldDir, "mc0:/APPS/");
  cards.put(0, "/APPS/PATHFOLD.CNF", cnfFrom("apps"));
  cards.put(0, "/SYS-CONF/PATHFOLD.CNF", cnfFrom("sysconf"));
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  EXPECT_STREQ(settings().Menu_Title, "from apps");
  EXPECT_STREQ(coreState().PathfoldDir, "mc0:/APPS/");
}

// Loading only checks the SYS-CONF folder of PathfoldDir's own card. A file on card 0 does not
// satisfy mc1:, unlike VRW resolution, which falls back to the other card.
TEST_F(ConfigLocations, CardFolderOfTheConfigurationDirectorysCard) {
  std::strcpy(coreState().PathfoldDir, "mc1:/BOOT/");
  cards.put(0, "/SYS-CONF/PATHFOLD.CNF", cnfFrom("card 0"));
  EXPECT_EQ(loadConfig(message, "PATHFOLD.CNF"), -1);  // card 1 has none
  EXPECT_STREQ(coreState().PathfoldDir, "mc1:/BOOT/");
  cards.put(1, "/SYS-CONF/PATHFOLD.CNF", cnfFrom("card 1"));
  ASSERT_EQ(loadConfig(message, "PATHFOLD.CNF"), 0);
  EXPECT_STREQ(settings().Menu_Title, "from card 1");
  EXPECT_STREQ(coreState().PathfoldDir, "mc1:/SYS-CONF/");
}

struct VrwCase {
  const char* pathfoldDir;
  bool onCard0, onCard1, beside;
  int result;
  const char* expected;
};

// Order: a file beside PathfoldDir first, then the same card's SYS-CONF, then the other card. A
// path on a non-card device goes to card 0 before card 1. If nothing is found the result is 0 and
// the VRW path is copied unchanged.
TEST_F(ConfigLocations, VrwPathsResolveInTheirOrder) {
  const VrwCase cases[] = {
      {"mc1:/BOOT/", true, true, false, 1, "mc1:/SYS-CONF/IPCONFIG.DAT"},
      {"mc0:/BOOT/", true, true, false, 1, "mc0:/SYS-CONF/IPCONFIG.DAT"},
      {"tst:/USB/", true, true, false, 1, "mc0:/SYS-CONF/IPCONFIG.DAT"},
      {"mc0:/BOOT/", false, true, false, 1, "mc1:/SYS-CONF/IPCONFIG.DAT"},
      {"mc1:/BOOT/", true, false, false, 1, "mc0:/SYS-CONF/IPCONFIG.DAT"},
      {"tst:/USB/", true, true, true, 1, "tst:/USB/IPCONFIG.DAT"},
      {"tst:/USB/", false, false, false, 0, "VRW:/IPCONFIG.DAT"},
  };
  for (const VrwCase& c : cases) {
    cards.files.clear();
    usb.files.clear();
    if (c.onCard0) cards.put(0, "/SYS-CONF/IPCONFIG.DAT", "0");
    if (c.onCard1) cards.put(1, "/SYS-CONF/IPCONFIG.DAT", "1");
    if (c.beside) usb.put(0, "/USB/IPCONFIG.DAT", "u");
    std::strcpy(coreState().PathfoldDir, c.pathfoldDir);
    // Fills out with 'x' so that a call that wrote nothing, or wrote no terminator, fails the
    // string check.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(resolveVrwPath(out, "VRW:/IPCONFIG.DAT"), c.result) << c.pathfoldDir;
    EXPECT_STREQ(out, c.expected) << c.pathfoldDir;
  }
}

// Only the exact, case-sensitive "VRW:/" prefix counts. Any other path gives -1 and is copied to
// out as it is. Output and input may be the same buffer.
TEST_F(ConfigLocations, OtherPathsAreNotVrwPaths) {
  for (const char* path : {"mc0:/A", "vrw:/A", "VRW:A", "", "VRW:"}) {
    EXPECT_EQ(resolveVrwPath(out, path), -1) << path;
    EXPECT_STREQ(out, path);
  }
  std::strcpy(out, "VRW:/NONE");
  EXPECT_EQ(resolveVrwPath(out, out), 0);  // in place
  EXPECT_STREQ(out, "VRW:/NONE");
}

TEST_F(ConfigLocations, SaveTargetPrefersAnExistingFileThenTheCardFolder) {
  // Configuration directory on a card: its SYS-CONF folder when no file exists.
  std::strcpy(coreState().PathfoldDir, "mc0:/APPS/");
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  EXPECT_TRUE(cards.has(0, "/SYS-CONF/PATHFOLD.CNF"));
  EXPECT_FALSE(cards.has(0, "/APPS/PATHFOLD.CNF"));
  EXPECT_STREQ(message, "Saved Config (mc0:/SYS-CONF/PATHFOLD.CNF)");
  EXPECT_STREQ(coreState().PathfoldDir, "mc0:/APPS/");  // the writer never moves it

  // An existing file is written where it is.
  cards.files.clear();
  cards.put(0, "/APPS/PATHFOLD.CNF", "old");
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  EXPECT_NE(cards.get(0, "/APPS/PATHFOLD.CNF"), "old");
  EXPECT_FALSE(cards.has(0, "/SYS-CONF/PATHFOLD.CNF"));

  // The override keeps the file in the configuration directory.
  cards.files.clear();
  std::strcpy(settings().CNF_Path, "mc0:/APPS/");
  ASSERT_EQ(saveConfig(message, "PATHFOLD.CNF"), 1);
  EXPECT_TRUE(cards.has(0, "/APPS/PATHFOLD.CNF"));

  // No SYS-CONF folder on the card: the configuration directory.
  cards.files.clear();
  // Folders are keyed as "unit:/path".
  cards.folders.erase("0:/SYS-CONF");
  settings().CNF_Path[0] = '\0';
  ASSERT_EQ(saveConfig(message, "PATHFOLD2.CNF"), 1);
  EXPECT_TRUE(cards.has(0, "/APPS/PATHFOLD2.CNF"));
}

// A "cdrom0:" PathfoldDir uses backslashes and the file name gets ";1" appended. A card path gets
// no suffix.
TEST_F(ConfigLocations, DiscPathsCarryTheFileVersion) {
  std::strcpy(coreState().PathfoldDir, "cdrom0:\\APPS\\");
  mainFilePath(out, "PATHFOLD.CNF");
  EXPECT_STREQ(out, "cdrom0:\\APPS\\PATHFOLD.CNF;1");
  std::strcpy(coreState().PathfoldDir, "mc0:/APPS/");
  mainFilePath(out, "PATHFOLD.CNF");
  EXPECT_STREQ(out, "mc0:/APPS/PATHFOLD.CNF");
}

// Number 0 gives no digit in the name. The number is global, so it is set back to 0 at the end.
TEST_F(ConfigLocations, FileNamesFollowTheNumber) {
  const std::pair<int, const char*> cases[] = {{0, "PATHFOLD.CNF"}, {1, "PATHFOLD1.CNF"}, {12, "PATHFOLD12.CNF"}};
  for (auto [number, name] : cases) {
    configState().cnfNumber = number;
    formCnfFileName();
    EXPECT_STREQ(configState().cnfFileName, name);
  }
  configState().cnfNumber = 0;
  formCnfFileName();
}

// A "VRW:/" override that cannot be resolved leaves PathfoldDir unchanged, a usable one replaces
// it, and an empty one keeps the current value.
TEST_F(ConfigLocations, OverrideIsAppliedOnlyWhenItCanBePrepared) {
  std::strcpy(coreState().PathfoldDir, "mc0:/APPS/");
  std::strcpy(settings().CNF_Path, "VRW:/NOWHERE/");
  applyCnfPath();
  EXPECT_STREQ(coreState().PathfoldDir, "mc0:/APPS/");
  std::strcpy(settings().CNF_Path, "tst:/USB/");
  applyCnfPath();
  EXPECT_STREQ(coreState().PathfoldDir, "tst:/USB/");
  settings().CNF_Path[0] = '\0';
  applyCnfPath();
  EXPECT_STREQ(coreState().PathfoldDir, "tst:/USB/");
}

}  // namespace

namespace {

// previous is number-1, wrapping to count-1 from 0. following is number+1, wrapping to 0 at count.
// Any count of 1 or less gives 0. For 5 of 3, previous is 4 and following is 0.
TEST(ConfigNumbers, LoadCnfCommandsCycleOverTheFiles) {
  struct Step {
    int number, count, previous, following;
  };
  const Step steps[] = {
      {0, 3, 2, 1}, {1, 3, 0, 2}, {2, 3, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, -4, 0, 0}, {5, 3, 4, 0},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(previousCnfNumber(s.number, s.count), s.previous) << s.number << " of " << s.count;
    EXPECT_EQ(followingCnfNumber(s.number, s.count), s.following) << s.number << " of " << s.count;
  }
}

}  // namespace
