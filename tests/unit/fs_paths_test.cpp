// Path rules of the file layer: name limits, host separators, partition paths
// and the turning of user paths into device paths.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/config_file.h"
#include "core/settings.h"
#include "fs/dir_entry.h"
#include "fs/fs_state.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "support/fs_memory_device.h"

namespace {

// fitNameToDevice edits in place, so the path is first copied into a buffer of the path size;
// reserve keeps bytes free for a suffix.
std::string fitted(const char* path, int reserve) {
  char buffer[kPathBytes];
  std::snprintf(buffer, sizeof buffer, "%s", path);
  fitNameToDevice(buffer, reserve);
  return buffer;
}

// 36 characters plus ".ELF", 40 in all.
const char k40WithElf[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.ELF";
// 40 characters with no dot.
const char k40NoDot[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";

}  // namespace

// Cards (mc0:, mc1:, vmc1:) keep at most 32 bytes of the last name: 28 + ".ELF" when there is an
// extension, else the first 32; a trailing slash is kept and the name before it is fitted.
TEST(FitNameToDevice, ShortensTheLastComponentToTheDeviceLimit) {
  const std::string long300(300, 'x');
  struct Case {
    std::string path;
    int reserve;
    std::string expected;
  } cases[] = {
      {std::string("mc0:/APPS/") + k40WithElf, 0, "mc0:/APPS/ABCDEFGHIJKLMNOPQRSTUVWXYZ01.ELF"},
      {std::string("mc0:/APPS/") + k40NoDot, 0, "mc0:/APPS/ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
      {std::string("vmc1:/") + k40WithElf + "/", 0, "vmc1:/ABCDEFGHIJKLMNOPQRSTUVWXYZ01.ELF/"},
      {std::string("mc1:/") + k40NoDot + "/", 0, "mc1:/ABCDEFGHIJKLMNOPQRSTUVWXYZ012345/"},
      // Room for ".psu" appended later.
      {std::string("mc0:/") + k40WithElf, 4, "mc0:/ABCDEFGHIJKLMNOPQRSTUVWX.ELF"},
      // Other devices allow 256 bytes.
      {std::string("mass:/") + k40WithElf, 0, std::string("mass:/") + k40WithElf},
      {"mass:/" + long300, 0, "mass:/" + std::string(256, 'x')},
      {"mass:/" + long300 + ".txt", 0, "mass:/" + std::string(252, 'x') + ".txt"},
      // A dot too near the start cannot keep the extension.
      {"mc0:/A." + std::string(40, 'e'), 0, "mc0:/A." + std::string(30, 'e')},
      {"mc0:/SAVE/", 0, "mc0:/SAVE/"},
      {"mc0:", 0, "mc0:"},
      {"", 0, ""},
  };
  // With reserve 4 the card limit drops to 28, so 24 characters plus ".ELF"; other devices allow
  // 256, so 300 x's become 256, or 252 + ".txt"; with the dot at byte 1 the extension is dropped
  // and the name is cut plainly to 32.
  for (const Case& c : cases) EXPECT_EQ(fitted(c.path.c_str(), c.reserve), c.expected) << c.path;
}

TEST(HostSlashes, TurnSeparatorsBothWaysAndConvertHostPaths) {
  char out[kPathBytes];
  // hostSlashes turns every '/' into '\\', the one after "host:" included, and hostSlashesBack
  // turns them back.
  hostSlashes(out, "host:/a/b/c.txt");
  EXPECT_STREQ(out, "host:\\a\\b\\c.txt");
  hostSlashesBack(out, "a\\b\\c");
  EXPECT_STREQ(out, "a/b/c");

  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"host:/a/b", "host:a\\b"},
      {"host:/", "host:"},
      {"host:/DIR/", "host:DIR\\"},
      {"host:a/b", "host:a/b"},  // only "host:/" paths are converted
      {"mass:/a/b", "mass:/a/b"},
  };
  for (const Case& c : cases) {
    std::snprintf(out, sizeof out, "%s", c.in);
    // hostConvertPath drops the '/' right after "host:" and turns the remaining separators into
    // '\\'.
    hostConvertPath(out);
    EXPECT_STREQ(out, c.out) << c.in;
  }
  // A path of 1024 bytes stays whole and terminated.
  std::string full = "host:/" + std::string(1018, 'd');
  std::snprintf(out, sizeof out, "%s", full.c_str());
  hostConvertPath(out);
  EXPECT_EQ(std::strlen(out), 1023u);
}

TEST(SplitPartitionPath, GivesThePartitionAndThePathOnItsMountPoint) {
  char partition[kPathBytes], pfs[kPathBytes];
  // A hard-disk path splits into "hdd0:" plus the partition name, and the rest of the path on
  // pfs0:.
  ASSERT_EQ(splitPartitionPath("hdd0:/+OPL/APPS/X.ELF", nullptr, partition, pfs), 0);
  EXPECT_STREQ(partition, "hdd0:+OPL");
  EXPECT_STREQ(pfs, "pfs0:/APPS/X.ELF");

  DirEntry folder{};
  std::strcpy(folder.name, "SAVE");
  folder.mcTable.attr = kAttrPlainFolder;
  // With an entry, its name is appended to the folder path, followed by '/' when the entry is a
  // folder.
  ASSERT_EQ(splitPartitionPath("hdd0:/__common/", &folder, partition, pfs), 0);
  EXPECT_STREQ(partition, "hdd0:__common");
  EXPECT_STREQ(pfs, "pfs0:/SAVE/");

  DirEntry file{};
  std::strcpy(file.name, "PART");
  file.mcTable.attr = kAttrPlainFile;
  EXPECT_EQ(splitPartitionPath("hdd0:/", &file, partition, pfs), -1);  // no '/' after the name
  // At "hdd0:/" the entry itself names the partition, so the mount-point path is the root; the
  // partition output may be null.
  ASSERT_EQ(splitPartitionPath("hdd0:/", &folder, nullptr, pfs), 0);
  EXPECT_STREQ(pfs, "pfs0:/");
  // Other devices, and a partition name with no '/' after it, give -1.
  EXPECT_EQ(splitPartitionPath("mass:/X/Y", nullptr, partition, pfs), -1);
  EXPECT_EQ(splitPartitionPath("hdd0:/NAME", nullptr, partition, pfs), -1);
}

// The memory pfs device keeps count of mount calls and records mounted and refused names for the
// checks below.
class ToDevicePath : public ::testing::Test {
 protected:
  void SetUp() override {
    pfs = installMemoryDevice("pfs");
    fsState().partitionCount = 1;  // the list counts as read: no drivers are loaded
  }
  std::shared_ptr<MemoryDevice> pfs;
  char out[kPathBytes];
};

// Only the '/' right after a mass unit's colon is dropped; paths without it and other devices come
// back unchanged.
TEST_F(ToDevicePath, DropsTheSlashAfterAMassUnit) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"mass:/DIR/FILE.ELF", "mass:DIR/FILE.ELF"},
      {"mass0:/X", "mass0:X"},
      {"mass:/", "mass:"},
      {"mass:DIR/FILE", "mass:DIR/FILE"},
      {"massive:/a", "massive:/a"},  // first '/' later than byte 6
      {"mc0:/BOOT/BOOT.ELF", "mc0:/BOOT/BOOT.ELF"},
      {"cdfs:/SYSTEM.CNF", "cdfs:/SYSTEM.CNF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toDevicePath(c.in, out), kPathPlain) << c.in;
    EXPECT_STREQ(out, c.out) << c.in;
  }
}

TEST_F(ToDevicePath, ShortensCardNames) {
  EXPECT_EQ(toDevicePath((std::string("mc0:/") + k40WithElf).c_str(), out), kPathPlain);
  // Card names are fitted as fitNameToDevice does it: 28 characters plus ".ELF".
  EXPECT_STREQ(out, "mc0:/ABCDEFGHIJKLMNOPQRSTUVWXYZ01.ELF");
}

TEST_F(ToDevicePath, MountsThePartitionOfAHardDiskPath) {
  // The result is the pfs slot: +OPL takes slot 0 and __common slot 1.
  EXPECT_EQ(toDevicePath("hdd0:/+OPL/APPS/X.ELF", out), 0);
  EXPECT_STREQ(out, "pfs0:/APPS/X.ELF");
  EXPECT_EQ(pfs->mounted[0], "hdd0:+OPL");

  EXPECT_EQ(toDevicePath("hdd0:/__common", out), 1);  // no trailing slash
  EXPECT_STREQ(out, "pfs1:/");
  EXPECT_EQ(toDevicePath("hdd0:/+OPL/", out), 0);  // same partition: same slot, no new mount
  EXPECT_STREQ(out, "pfs0:/");
  // Two mounts for three paths: repeating +OPL reused its slot and made it the most recent.
  EXPECT_EQ(pfs->mountCalls, 2);
  EXPECT_EQ(fsState().pfsMostRecent, 0);

  pfs->refused.insert("hdd0:BROKEN");
  // A partition the device refuses to mount gives a negative result.
  EXPECT_LT(toDevicePath("hdd0:/BROKEN/x", out), 0);
}

TEST_F(ToDevicePath, ReportsAnUnresolvedLaunchDirectoryPath) {
  EXPECT_EQ(toDevicePath("VRW:/NOWHERE.CNF", out), kPathVrwNotFound);
  EXPECT_STREQ(out, "VRW:/NOWHERE.CNF");
}
