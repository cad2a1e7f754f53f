// The editor's files on the console's devices: texts written and read back on
// USB, memory cards, virtual cards, partitions and the network host; an old
// file that survives a save the medium cannot take; files that do not open.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "editor/file_commands.h"
#include "editor/text_files.h"
#include "fs/file_ops.h"
#include "fs/fs_state.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "platform/fileio.h"
#include "platform/iop.h"
#include "platform/mcserv.h"
#include "support/fs_console.h"

namespace {

// Each test runs against a fresh temporary console root; SetUp stops the test at the first failed
// step, and TearDown detaches every mount before deleting the temporary tree.
class EditorFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = openTempConsole();
    ASSERT_NE(root_, "");
    installDefaultLanguage();
    // Each card module must load with a non-negative result, and the module name is streamed so a
    // failure shows which one it was.
    for (const char* m : {"rom0:MCMAN", "rom0:MCSERV"}) ASSERT_GE(iopLoadModule(m, 0, nullptr), 0) << m;
    loadUsbMass();
  }
  void TearDown() override {
    detachAllMounts();
    std::error_code ec;
    // The parent of the root is removed, so the whole temporary folder goes, and the error_code
    // overload keeps a failed removal from throwing during teardown.
    std::filesystem::remove_all(std::filesystem::path(root_).parent_path(), ec);
  }
  std::string root_;
};

// Whether a file opens for reading at a user path.
bool exists(const std::string& path) {
  char device[kPathBytes];
  int slot = 0;
  // textDevicePath may mount a partition and report its slot; a path it cannot resolve counts as
  // absent.
  if (textDevicePath(path.c_str(), device, &slot) < 0) return false;
  const int fd = fsOpen(device, kOpenRead);
  if (fd >= 0) fsClose(fd);
  // Only a slot inside the partition table is released, so checking a hard-disk path leaves no
  // partition mounted behind it.
  if (slot >= 0 && slot < kPfsSlots) detachPfsSlot(slot);
  return fd >= 0;
}

std::string readBack(const std::string& path) {
  TextBuffer text;
  // A failed read gives a marker string, so the assertion message shows the failure instead of an
  // empty text.
  if (readTextFile(path.c_str(), &text) < 0) return "(unreadable)";
  return std::string(text.bytes.get(), size_t(text.size));
}

int write(const std::string& path, const std::string& text) {
  char name[kPathBytes];
  // writeTextFile takes a writable name that it may shorten in place, so the path is first copied
  // into a buffer of the device path size.
  std::snprintf(name, sizeof name, "%s", path.c_str());
  return writeTextFile(name, text.data(), int(text.size()));
}

EditorWindow windowWith(const std::string& text) {
  EditorWindow w;
  EXPECT_TRUE(textAllocate(w.text, int(text.size())));
  std::memcpy(w.text.bytes.get(), text.data(), text.size());
  // The window is marked in use and unsaved, so a successful save shows up as saved turning to 1.
  w.inUse = 1;
  w.saved = 0;
  return w;
}

int64_t cardFreeBytes(int port) {
  int type = 0, free = 0, format = 0, cmd = 0, result = 0;
  if (mcGetInfo(port, 0, &type, &free, &format) < 0) return -1;
  // mcSync with MC_WAIT waits for the pending card request before free is read; free is scaled by
  // 1024, e.g. 7 gives 7168 bytes.
  mcSync(MC_WAIT, &cmd, &result);
  return int64_t(free) * 1024;
}

}  // namespace

TEST_F(EditorFiles, TextsAreWrittenAndReplacedOnEveryWritableDevice) {
  loadHostClient();
  loadVmcDriver();
  ASSERT_TRUE(copyHostFile(root_ + "/mc1.ps2", root_ + "/mass/cards/v.ps2"));
  char image[kPathBytes];
  toDevicePath("mass:/cards/v.ps2", image);
  ASSERT_GE(fioMount("vmc1:", image, 0), 0);
  // The file layer's record of unit 1 is set by hand after fioMount; detachAllMounts in TearDown
  // clears it again.
  fsState().vmcUnits[1] = {1, -1};
  ASSERT_GE(fioMkdir("mc0:/NOTES", 0777), 0);

  const std::string first = "first line\r\nsecond line\r\n";
  // The second text is longer than the first, so each round also checks that an existing shorter
  // file is replaced and not just created.
  const std::string second(70000, 'z');
  for (const std::string folder : {"mass:/", "mc0:/NOTES/", "vmc1:/", "hdd0:/__common/", "host:/"}) {
    const std::string path = folder + "EDIT.TXT";
    ASSERT_EQ(write(path, first), 0) << path;
    EXPECT_EQ(readBack(path), first) << path;
    ASSERT_EQ(write(path, second), 0) << path;
    EXPECT_EQ(readBack(path), second) << path;
    // Neither helper name may remain in the folder after a successful replace.
    for (const char* leftover : {"_edit0.tmp", "_edit0.old"}) EXPECT_FALSE(exists(folder + leftover)) << path;
  }
  EXPECT_EQ(fsState().pfsSlots[0].mounted[0], '\0') << "the partition is released after each file";
}

TEST_F(EditorFiles, NamesAreShortenedToTheCardsLimit) {
  ASSERT_GE(fioMkdir("mc0:/NOTES", 0777), 0);
  // The 36-character base plus ".TXT" is cut to 28 + 4 = 32 bytes, keeping the extension, and the
  // result is written back into name.
  char name[kPathBytes] = "mc0:/NOTES/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.TXT";
  ASSERT_EQ(writeTextFile(name, "x", 1), 0);
  EXPECT_STREQ(name, "mc0:/NOTES/ABCDEFGHIJKLMNOPQRSTUVWXYZ01.TXT");
  EXPECT_EQ(readBack(name), "x");
}

TEST_F(EditorFiles, AFullCardKeepsTheOldFileAndTheWindowStaysChanged) {
  ASSERT_GE(fioMkdir("mc0:/NOTES", 0777), 0);
  const std::string old(4096, 'o');
  ASSERT_EQ(write("mc0:/NOTES/KEEP.TXT", old), 0);
  // Leave 8 KiB free.
  const int64_t free = cardFreeBytes(0);
  // The filler takes all but 8 KiB, so the space left must land between 4 and 8 KiB for the sizes
  // below to hold: 20 KiB never fits, and 4096 + left fits only once KEEP.TXT's space is reused.
  ASSERT_GT(free, 64 * 1024);
  ASSERT_EQ(write("mc0:/FILLER.BIN", std::string(size_t(free - 8 * 1024), 'f')), 0);
  const int64_t left = cardFreeBytes(0);
  ASSERT_GE(left, 4 * 1024);
  ASSERT_LE(left, 8 * 1024);

  EditorWindow big = windowWith(std::string(20 * 1024, 'n'));
  char name[kPathBytes] = "mc0:/NOTES/KEEP.TXT";
  // A 20 KiB text cannot fit beside the 4 KiB file in at most 8 KiB free; the failed save must
  // leave the window unsaved and the card exactly as it was.
  EXPECT_FALSE(saveWindowText(big, name));
  EXPECT_EQ(big.saved, 0);
  EXPECT_EQ(readBack("mc0:/NOTES/KEEP.TXT"), old);
  EXPECT_EQ(cardFreeBytes(0), left) << "nothing of the failed save is left on the card";
  EXPECT_FALSE(exists("mc0:/NOTES/_edit0.tmp"));

  // Too big for a second copy, small enough to go over the old one.
  const std::string fits(size_t(4096 + left), 'n');
  EditorWindow small = windowWith(fits);
  EXPECT_TRUE(saveWindowText(small, name));
  EXPECT_EQ(small.saved, 1);
  EXPECT_EQ(readBack("mc0:/NOTES/KEEP.TXT"), fits);
}

TEST_F(EditorFiles, TheDiscAndUnreachablePlacesAreNeverWritten) {
  EditorWindow w = windowWith("text");
  // A read-only disc, a missing folder, a missing partition, an unknown device and an empty name:
  // every save must fail and leave saved at 0.
  for (const char* path : {"cdfs:/README.TXT", "mass:/NO/SUCH/FOLDER/X.TXT", "hdd0:/NOPART/X.TXT", "nodev:X.TXT",
                           ""}) {
    char name[kPathBytes];
    std::snprintf(name, sizeof name, "%s", path);
    EXPECT_FALSE(saveWindowText(w, name)) << path;
    EXPECT_EQ(w.saved, 0) << path;
  }
}

TEST_F(EditorFiles, FilesOfOneByteTo512KiBOpen) {
  // Boundaries: an empty file and one byte over 524288 (512 KiB) must not open and must leave
  // bytes null, while 1 and 524288 bytes open with their exact size.
  struct Case {
    const char* name;
    size_t size;
    bool opens;
  } cases[] = {{"EMPTY.TXT", 0, false}, {"ONE.TXT", 1, true}, {"MAX.TXT", 524288, true}, {"BIG.TXT", 524289, false}};
  // Files go straight into the host folder that backs mass:, so reading does not depend on the
  // editor's own write path.
  for (const Case& c : cases) writeHostFile(root_ + "/mass/" + c.name, std::string(c.size, 'a'));
  for (const Case& c : cases) {
    TextBuffer text;
    const int result = readTextFile((std::string("mass:/") + c.name).c_str(), &text);
    EXPECT_EQ(result == 0, c.opens) << c.name;
    if (c.opens) {
      EXPECT_EQ(text.size, int(c.size)) << c.name;
    } else {
      EXPECT_EQ(text.bytes, nullptr) << c.name;
    }
  }
  TextBuffer text;
  EXPECT_LT(readTextFile("mass:/MISSING.TXT", &text), 0);
}
