// Delete, rename, new folder and size on the devices of a console root: USB
// folders, memory cards, hard-disk partitions and the network host.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "browser/entry_ops.h"
#include "config/config_file.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "platform/fileio.h"
#include "platform/iop.h"
#include "support/fs_console.h"
#include "support/pfs_support.h"

namespace {

// Builds an entry the operations take for a plain folder; the name is cut to fit the field.
DirEntry folderEntry(const char* name) {
  DirEntry e{};
  std::snprintf(e.name, sizeof e.name, "%s", name);
  e.mcTable.attr = kAttrPlainFolder;
  return e;
}

DirEntry fileEntry(const char* name) {
  DirEntry e{};
  std::snprintf(e.name, sizeof e.name, "%s", name);
  e.mcTable.attr = kAttrPlainFile;
  return e;
}

// Gives the names in the order listDevice returns them; a count of zero or less gives an empty
// list.
std::vector<std::string> names(const char* path) {
  std::vector<DirEntry> entries(kMaxListing);
  const int n = listDevice(path, entries.data());
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(entries[size_t(i)].name);
  return out;
}

// The listed entry of that name (the card's own record on memory cards).
DirEntry listed(const char* dir, const char* name) {
  std::vector<DirEntry> entries(kMaxListing);
  const int n = listDevice(dir, entries.data());
  for (int i = 0; i < n; ++i)
    if (std::strcmp(entries[size_t(i)].name, name) == 0) return entries[size_t(i)];
  // A missing name records a failure and returns a zeroed entry, so the test carries on and fails
  // at its next check.
  ADD_FAILURE() << name << " not listed in " << dir;
  return DirEntry{};
}

// stat follows links, so a link to a folder counts as a folder; hostExists uses lstat, so a
// dangling link still exists.
bool hostIsDir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool hostExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

class EntryOps : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = openTempConsole();
    installDefaultLanguage();
    // The memory-card modules must load for the mc tests; a failed ASSERT here ends SetUp, and
    // gtest then skips the test body.
    for (const char* m : {"rom0:MCMAN", "rom0:MCSERV"}) ASSERT_GE(iopLoadModule(m, 0, nullptr), 0) << m;
    loadUsbMass();
  }
  // Detaching every mount between tests keeps one test's partition mounts from reaching the next.
  void TearDown() override { detachAllMounts(); }
  std::string root_;
};

}  // namespace

TEST_F(EntryOps, UsbFoldersAreMadeRenamedMeasuredAndDeleted) {
  writeHostFile(root_ + "/mass/APPS/SUB/A.BIN", std::string(1000, 'a'));
  writeHostFile(root_ + "/mass/APPS/SUB/DEEP/B.BIN", std::string(2000, 'b'));
  // 1000 + 2000 bytes, from SUB and SUB/DEEP: the size sums nested folders.
  EXPECT_EQ(measureSize("mass:/", folderEntry("APPS")), 3000u);

  EXPECT_GE(makeFolder("mass:/APPS/", "NEW"), 0);
  EXPECT_TRUE(hostIsDir(root_ + "/mass/APPS/NEW"));
  // A second folder of the same name is refused.
  EXPECT_LT(makeFolder("mass:/APPS/", "NEW"), 0);

  DirEntry sub = folderEntry("SUB");
  EXPECT_GE(renameEntry("mass:/APPS/", sub, "RENAMED"), 0);
  EXPECT_TRUE(hostIsDir(root_ + "/mass/APPS/RENAMED"));
  DirEntry file = fileEntry("A.BIN");
  EXPECT_GE(renameEntry("mass:/APPS/RENAMED/", file, "C.BIN"), 0);
  EXPECT_TRUE(hostExists(root_ + "/mass/APPS/RENAMED/C.BIN"));

  EXPECT_GE(deleteEntry("mass:/APPS/", folderEntry("RENAMED")), 0);
  EXPECT_FALSE(hostExists(root_ + "/mass/APPS/RENAMED"));
  // Deleting RENAMED leaves its sibling NEW.
  EXPECT_TRUE(hostIsDir(root_ + "/mass/APPS/NEW"));
}

TEST_F(EntryOps, SizesPastFourGigabytesKeepEveryBit) {
  const std::string big = root_ + "/mass/BIG/HUGE.ISO";
  writeHostFile(big, "");
  ASSERT_EQ(::truncate(big.c_str(), 5LL << 30), 0);  // sparse: no disk space used
  writeHostFile(root_ + "/mass/BIG/SMALL.BIN", std::string(100, 's'));
  EXPECT_EQ(measureSize("mass:/BIG/", fileEntry("HUGE.ISO")), 5ULL << 30);
  // 5 GiB plus 100 is 5368709220, more than 32 bits hold.
  EXPECT_EQ(measureSize("mass:/", folderEntry("BIG")), (5ULL << 30) + 100);
}

TEST_F(EntryOps, NamesThatWouldLeaveTheFolderAreRefused) {
  writeHostFile(root_ + "/mass/X/F.TXT", "x");
  DirEntry file = fileEntry("F.TXT");
  for (const char* bad : {"../F.TXT", "A/B", "A\\B", "..", "."}) {
    // Each name either climbs out of X, holds a separator, or is a dot name, and both calls give
    // -22 for every one.
    EXPECT_EQ(renameEntry("mass:/X/", file, bad), -22) << bad;
    EXPECT_EQ(makeFolder("mass:/X/", bad), -22) << bad;
  }
  EXPECT_TRUE(hostExists(root_ + "/mass/X/F.TXT"));
  // An empty name would point at the folder itself; it is refused, and F.TXT stays.
  EXPECT_LT(deleteEntry("mass:/X/", fileEntry("")), 0);
  EXPECT_TRUE(hostExists(root_ + "/mass/X/F.TXT"));
}

TEST_F(EntryOps, AFolderHoldingWhatTheDeviceCannotListIsNotRemoved) {
  writeHostFile(root_ + "/mass/B/KEEP.TXT", "k");
  ASSERT_EQ(::mkfifo((root_ + "/mass/B/PIPE").c_str(), 0600), 0);
  EXPECT_LT(deleteEntry("mass:/", folderEntry("B")), 0);
  EXPECT_FALSE(hostExists(root_ + "/mass/B/KEEP.TXT"));  // what could go, went
  EXPECT_TRUE(hostIsDir(root_ + "/mass/B"));
}

// A link inside a deleted folder goes itself; what it points to stays.
TEST_F(EntryOps, DeletingAFolderRemovesItsLinksNotWhatTheyPointTo) {
  loadHostClient();
  struct Case {
    const char* device;  // the folder holding KEEP and JUNK, as the browser names it
    const char* host;    // the same folder under the console root
  } cases[] = {
      {"mass:/", "/mass"},
      {"host:/", "/host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    const std::string folder = root_ + c.host;
    writeHostFile(folder + "/KEEP/precious.sav", "precious");
    writeHostFile(folder + "/JUNK/note.txt", "junk");
    // The relative targets resolve from JUNK to its sibling KEEP, so following them during the
    // delete would reach precious.sav.
    ASSERT_EQ(::symlink("../KEEP", (folder + "/JUNK/link").c_str()), 0);
    ASSERT_EQ(::symlink("../KEEP/precious.sav", (folder + "/JUNK/filelink").c_str()), 0);
    EXPECT_GE(deleteEntry(c.device, folderEntry("JUNK")), 0);
    EXPECT_FALSE(hostExists(folder + "/JUNK"));
    EXPECT_TRUE(hostExists(folder + "/KEEP/precious.sav"));
  }
}

TEST_F(EntryOps, MemoryCardFoldersAndNames) {
  EXPECT_EQ(makeFolder("mc0:/", "SAVE"), 0);
  // Making the same folder again gives -17.
  EXPECT_EQ(makeFolder("mc0:/", "SAVE"), -17);
  // A name the card cannot hold is refused, not taken for one that exists
  // (which would ask to replace a folder that is not there).
  EXPECT_EQ(makeFolder("mc0:/", "A*B"), FIO_EINVAL);
  EXPECT_EQ(makeFolder("mc0:/", "A\x01B"), FIO_EINVAL);
  EXPECT_EQ(makeFolder("mc0:/", "OTHER"), 0);
  EXPECT_EQ(makeFolder("mc0:/SAVE/", "INNER"), 0);

  DirEntry save = listed("mc0:/", "SAVE");
  // Renaming onto an existing name gives the same -17 and leaves SAVE in place, as the next
  // rename's success shows.
  EXPECT_EQ(renameEntry("mc0:/", save, "OTHER"), -17);
  EXPECT_EQ(renameEntry("mc0:/", save, "GAME"), 0);
  // Only the root is listed, so INNER inside GAME does not appear.
  EXPECT_EQ(names("mc0:/"), (std::vector<std::string>{"GAME", "OTHER"}));

  EXPECT_EQ(deleteEntry("mc0:/", listed("mc0:/", "GAME")), 0);
  EXPECT_EQ(names("mc0:/"), (std::vector<std::string>{"OTHER"}));
}

TEST_F(EntryOps, InsideAPartition) {
  loadHddModules();
  // Making a folder through hdd0: mounts the partition on some pfs unit; the image is then read
  // directly to confirm the folder.
  EXPECT_GE(makeFolder("hdd0:/__common/", "NEWDIR"), 0);
  const std::string img = root_ + "/hdd0.img";
  EXPECT_TRUE(pfsIsDir(img, "__common", "/NEWDIR"));
  // The file goes in through the mount the browser made.
  int written = -1;
  // Which unit the browser used is not known, so each of the four is tried, and the first where
  // NEWDIR stats is written to.
  for (int unit = 0; unit < 4 && written < 0; unit++) {
    std::string path = "pfs" + std::to_string(unit) + ":/NEWDIR/F.BIN";
    IoStat st;
    if (fioGetstat(("pfs" + std::to_string(unit) + ":/NEWDIR").c_str(), &st) < 0) continue;
    int fd = fioOpen(path.c_str(), FIO_O_WRONLY | FIO_O_CREAT);
    ASSERT_GE(fd, 0);
    written = fioWrite(fd, std::string(1500, 'f').data(), 1500);
    fioClose(fd);
  }
  ASSERT_EQ(written, 1500);
  // Only F.BIN's 1500 bytes are inside.
  EXPECT_EQ(measureSize("hdd0:/__common/", folderEntry("NEWDIR")), 1500u);
  DirEntry dir = folderEntry("NEWDIR");
  EXPECT_GE(renameEntry("hdd0:/__common/", dir, "MOVED"), 0);
  EXPECT_TRUE(pfsIsDir(img, "__common", "/MOVED"));
  EXPECT_GE(deleteEntry("hdd0:/__common/", folderEntry("MOVED")), 0);
  EXPECT_FALSE(pfsExists(img, "__common", "/MOVED"));
  // After the rename and delete, the partition must pass the consistency check with no findings.
  EXPECT_EQ(pfsCheck(img, "__common"), std::vector<std::string>{});
}

TEST_F(EntryOps, OnTheNetworkHost) {
  loadHostClient();
  EXPECT_EQ(makeFolder("host:/", "HDIR"), 0);
  EXPECT_TRUE(hostIsDir(root_ + "/host/HDIR"));
  EXPECT_EQ(makeFolder("host:/", "HDIR"), -17);
  writeHostFile(root_ + "/host/HDIR/F.TXT", "hello");
  DirEntry f = fileEntry("F.TXT");
  EXPECT_GE(renameEntry("host:/HDIR/", f, "G.TXT"), 0);
  EXPECT_TRUE(hostExists(root_ + "/host/HDIR/G.TXT"));
  // G.TXT's five bytes, "hello".
  EXPECT_EQ(measureSize("host:/", folderEntry("HDIR")), 5u);
  EXPECT_GE(deleteEntry("host:/", folderEntry("HDIR")), 0);
  EXPECT_FALSE(hostExists(root_ + "/host/HDIR"));
}

TEST_F(EntryOps, TheFixtureCardsSaveMeasuresItsFiles) {
  const std::string fixture = std::string(VARROW_SHARED_DIR) + "/fixtures/mc01.ps2";
  // The test is skipped, not failed, when the shared fixture folder is absent.
  if (!hostExists(fixture)) GTEST_SKIP() << "../shared/fixtures absent: " << fixture;
  ASSERT_TRUE(copyHostFile(fixture, root_ + "/mc1.ps2"));
  // The save's three files: 964 + 46360 + 3072 = 50396 bytes.
  EXPECT_EQ(measureSize("mc1:/", listed("mc1:/", "BESCES-50501REZ")), 964u + 46360u + 3072u);
}
