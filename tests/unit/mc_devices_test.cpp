// The card devices "mc" and "vmc" and the card library on a console root: what
// the program sees through the file I/O service and the card library.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/fileio.h"
#include "platform/host/mc/card_format.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"
#include "platform/mcserv.h"
#include "support/mc_check.h"
#include "support/mc_images.h"

namespace {

// Before each test, opens a console root in a temporary directory and loads the card manager and
// card server modules, so mc0: and mc1: and the card library are ready.
class McDevices : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.file("console");
    std::string error;
    ASSERT_TRUE(hostOpenConsoleRoot(root_, &error)) << error;
    for (const char* m : {"rom0:MCMAN", "rom0:MCSERV"}) ASSERT_GE(iopLoadModule(m, 0, nullptr), 0) << m;
  }
  // Runs a library call and waits for its result.
  static int sync(int queued) {
    // Zero means the library accepted the command; mcSync with MC_WAIT returns 1 once it is done
    // and stores its result, which starts at 99 so a missing store shows.
    EXPECT_EQ(0, queued);
    int cmd = 0, result = 99;
    EXPECT_EQ(1, mcSync(MC_WAIT, &cmd, &result));
    return result;
  }
  // Creates or truncates the file; gives the byte count written or the negative error from
  // opening.
  static int writeFile(const std::string& path, const std::string& data) {
    int fd = fioOpen(path.c_str(), FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
    if (fd < 0) return fd;
    int n = fioWrite(fd, data.data(), static_cast<int>(data.size()));
    fioClose(fd);
    return n;
  }
  // Takes the size from a seek to the end, clamped at 0, and renders an open error as "<code>" so
  // it compares as a string, for example "<-2>".
  static std::string readFile(const std::string& path) {
    int fd = fioOpen(path.c_str(), FIO_O_RDONLY);
    if (fd < 0) return "<" + std::to_string(fd) + ">";
    std::string data(static_cast<size_t>(std::max(0, fioLseek(fd, 0, FIO_SEEK_END))), '\0');
    fioLseek(fd, 0, FIO_SEEK_SET);
    fioRead(fd, data.data(), static_cast<int>(data.size()));
    fioClose(fd);
    return data;
  }
  // Name and mode of each entry in listing order, up to the first read that returns 0 or less.
  std::vector<std::pair<std::string, uint32_t>> dirList(const std::string& path) {
    std::vector<std::pair<std::string, uint32_t>> out;
    int fd = fioDopen(path.c_str());
    EXPECT_GE(fd, 0) << path;
    IoDirent d;
    while (fd >= 0 && fioDread(fd, &d) > 0) out.emplace_back(d.name, d.stat.mode);
    fioDclose(fd);
    return out;
  }

  mctest::TempDir dir_;
  std::string root_;
};

}  // namespace

TEST_F(McDevices, NewRootHasTwoFormattedCards) {
  for (const char* name : {"/mc0.ps2", "/mc1.ps2"}) {
    struct stat st;
    // The new root creates both card images with this size.
    ASSERT_EQ(0, ::stat((root_ + name).c_str(), &st)) << name;
    EXPECT_EQ(8650752, st.st_size) << name;
  }
  for (int port = 0; port < 2; ++port) {
    int type = -1, free = -1, format = -1;
    // The first query after a card appears reports MC_RES_NEW_CARD; the second reports 0.
    EXPECT_EQ(MC_RES_NEW_CARD, sync(mcGetInfo(port, 0, &type, &free, &format)));
    EXPECT_EQ(MC_TYPE_PS2, type);
    EXPECT_EQ(8000, free);
    EXPECT_EQ(1, format);
    EXPECT_EQ(0, sync(mcGetInfo(port, 0, &type, &free, &format)));
  }
  int cmd, result;
  // With no command waiting, mcSync returns -1.
  EXPECT_EQ(-1, mcSync(MC_WAIT, &cmd, &result));
}

TEST_F(McDevices, DriversComeWithTheirModules) {
  // After the reset no modules are loaded: mc0: is not a device and the library rejects calls.
  iopReset();
  EXPECT_EQ(FIO_ENODEV, fioMkdir("mc0:/X"));
  EXPECT_EQ(-1, mcGetInfo(0, 0, nullptr, nullptr, nullptr));
  ASSERT_GE(iopLoadModule("rom0:MCMAN", 0, nullptr), 0);
  EXPECT_EQ(0, fioMkdir("mc0:/X"));
  // The card manager alone does not give vmc devices.
  EXPECT_EQ(FIO_ENODEV, fioMount("vmc0:", "mass:x.ps2", 0));
}

TEST_F(McDevices, FileServiceOnCards) {
  ASSERT_EQ(0, fioMkdir("mc0:/SAVE"));
  EXPECT_EQ(FIO_EEXIST, fioMkdir("mc0:/SAVE"));
  std::string data(2500, 'a');
  // With 1024-byte clusters the 'b' is the first byte of the second cluster.
  data[1024] = 'b';
  ASSERT_EQ(2500, writeFile("mc0:/SAVE/file.bin", data));
  EXPECT_EQ(data, readFile("mc0:/SAVE/file.bin"));

  int fd = fioOpen("mc0:/SAVE/file.bin", FIO_O_RDWR);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(1024, fioLseek(fd, 1024, FIO_SEEK_SET));
  char c = 0;
  EXPECT_EQ(1, fioRead(fd, &c, 1));
  EXPECT_EQ('b', c);
  EXPECT_EQ(2500, fioLseek(fd, 0, FIO_SEEK_END));
  // Writing at the end grows the file from 2500 to 2503 bytes.
  EXPECT_EQ(3, fioWrite(fd, "xyz", 3));
  // A negative position is rejected.
  EXPECT_EQ(FIO_EINVAL, fioLseek(fd, -1, FIO_SEEK_SET));
  fioClose(fd);
  fd = fioOpen("mc0:/SAVE/file.bin", FIO_O_RDONLY);
  // Writing through a read-only descriptor is refused with FIO_EBADF.
  EXPECT_EQ(FIO_EBADF, fioWrite(fd, "x", 1));
  fioClose(fd);

  IoStat st;
  ASSERT_EQ(0, fioGetstat("mc0:/SAVE/file.bin", &st));
  // Files report mode 0x8497 and folders 0x8427, the values the listings below expect too.
  EXPECT_EQ(0x8497u, st.mode);
  EXPECT_EQ(2503u, st.size);
  IoStat times{};
  const uint8_t when[8] = {0, 1, 2, 3, 4, 5, 0xD0, 0x07};
  std::memcpy(times.ctime, when, 8);
  std::memcpy(times.mtime, when, 8);
  // Sets ctime and mtime from the 8-byte time; afterwards both read back exactly and the mode
  // stays as it was.
  ASSERT_EQ(0, fioChstat("mc0:/SAVE/file.bin", &times, FIO_CST_CT | FIO_CST_AT | FIO_CST_MT));
  ASSERT_EQ(0, fioGetstat("mc0:/SAVE/file.bin", &st));
  EXPECT_EQ(0, std::memcmp(st.ctime, when, 8));
  EXPECT_EQ(0, std::memcmp(st.mtime, when, 8));
  EXPECT_EQ(0x8497u, st.mode);

  // The listing starts with "." and "..", so the file comes third.
  auto list = dirList("mc0:/SAVE/");
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ("file.bin", list[2].first);
  EXPECT_EQ(0x8497u, list[2].second);
  EXPECT_EQ(0x8427u, list[0].second);

  EXPECT_EQ(FIO_ENOTEMPTY, fioRmdir("mc0:/SAVE"));
  EXPECT_EQ(0, fioRename("mc0:/SAVE/file.bin", "mc0:/SAVE/renamed"));
  // A rename across two cards is refused with FIO_EXDEV.
  EXPECT_EQ(FIO_EXDEV, fioRename("mc0:/SAVE/renamed", "mc1:/SAVE/x"));
  // A name of 33 characters is too long.
  EXPECT_EQ(FIO_ENAMETOOLONG, writeFile("mc0:/SAVE/" + std::string(33, 'n'), "x"));
  EXPECT_EQ(0, fioRemove("mc0:/SAVE/renamed"));
  EXPECT_EQ(FIO_ENOENT, fioRemove("mc0:/SAVE/renamed"));
  EXPECT_EQ(0, fioRmdir("mc0:/SAVE"));
  // Only cards 0 and 1 exist.
  EXPECT_EQ(FIO_ENODEV, fioMkdir("mc2:/X"));
}

TEST_F(McDevices, CardLibraryListsAndChanges) {
  ASSERT_EQ(0, sync(mcMkDir(0, 0, "/SAVE")));
  // The card library reports an existing folder as MC_RES_NO_ENTRY.
  EXPECT_EQ(MC_RES_NO_ENTRY, sync(mcMkDir(0, 0, "/SAVE")));
  for (const char* name : {"/SAVE/a.txt", "/SAVE/b.txt", "/SAVE/icon.sys"})
    ASSERT_EQ(3, writeFile(std::string("mc0:") + name, "abc"));

  McTable t[8];
  EXPECT_EQ(1, sync(mcGetDir(0, 0, "/*", 0, 8, t)));  // the root without "." and ".."
  EXPECT_STREQ("SAVE", t[0].entryName);
  EXPECT_EQ(0, t[0].size);
  EXPECT_EQ(0x8427, t[0].attr);
  // ".", "..", then the three files.
  ASSERT_EQ(5, sync(mcGetDir(0, 0, "/SAVE/*", 0, 8, t)));
  EXPECT_STREQ(".", t[0].entryName);
  EXPECT_EQ(0x8427, t[0].attr);
  EXPECT_STREQ("..", t[1].entryName);
  EXPECT_STREQ("a.txt", t[2].entryName);
  EXPECT_EQ(3u, t[2].size);
  EXPECT_EQ(0x8497, t[2].attr);
  // "?" matches one character, so only a.txt and b.txt match.
  EXPECT_EQ(2, sync(mcGetDir(0, 0, "/SAVE/?.txt", 0, 8, t)));
  EXPECT_EQ(2, sync(mcGetDir(0, 0, "/SAVE/*", 0, 2, t)));
  // With 1 the listing goes on past the two entries the previous call returned, so b.txt comes
  // second.
  EXPECT_EQ(2, sync(mcGetDir(0, 0, "/SAVE/*", 1, 2, t)));
  EXPECT_STREQ("b.txt", t[1].entryName);
  EXPECT_EQ(MC_RES_NO_ENTRY, sync(mcGetDir(0, 0, "/NONE/*", 0, 8, t)));

  McTable info{};
  std::strcpy(info.entryName, "c.txt");
  // MC_INFO_NAME renames a.txt to c.txt; renaming b.txt to the same name then fails because c.txt
  // exists.
  EXPECT_EQ(0, sync(mcSetFileInfo(0, 0, "/SAVE/a.txt", &info, MC_INFO_NAME)));
  EXPECT_EQ(MC_RES_NO_ENTRY, sync(mcSetFileInfo(0, 0, "/SAVE/b.txt", &info, MC_INFO_NAME)));
  EXPECT_EQ(MC_RES_NOT_EMPTY, sync(mcDelete(0, 0, "/SAVE")));
  int fd = fioOpen("mc0:/SAVE/c.txt", FIO_O_RDONLY);
  // A file open through the file service cannot be deleted.
  EXPECT_EQ(MC_RES_DENIED, sync(mcDelete(0, 0, "/SAVE/c.txt")));
  fioClose(fd);
  for (const char* name : {"/SAVE/c.txt", "/SAVE/b.txt", "/SAVE/icon.sys", "/SAVE"})
    EXPECT_EQ(0, sync(mcDelete(0, 0, name))) << name;
  EXPECT_EQ(MC_RES_NO_ENTRY, sync(mcDelete(0, 0, "/SAVE")));
}

TEST_F(McDevices, SlotsFollowTheImageFiles) {
  int type = 0, free = 0, format = 0;
  EXPECT_EQ(MC_RES_NEW_CARD, sync(mcGetInfo(1, 0, &type, &free, &format)));
  ASSERT_EQ(3, writeFile("mc1:/f", "old"));
  int fd = fioOpen("mc1:/f", FIO_O_RDONLY);
  ASSERT_GE(fd, 0);

  // Another card put in place of the image is a new card; the old descriptor is dead.
  std::string other = dir_.file("other.ps2");
  // A separately made image moved over mc1.ps2 counts as a different card.
  ASSERT_EQ(0, mcfs::createCardFile(other, false));
  ASSERT_EQ(0, std::rename(other.c_str(), (root_ + "/mc1.ps2").c_str()));
  // The swap shows as a new card once, then as 0.
  EXPECT_EQ(MC_RES_NEW_CARD, sync(mcGetInfo(1, 0, &type, &free, &format)));
  EXPECT_EQ(0, sync(mcGetInfo(1, 0, &type, &free, &format)));
  char c;
  // A descriptor opened on the old card no longer works, and the new card has no /f.
  EXPECT_EQ(FIO_ENODEV, fioRead(fd, &c, 1));
  fioClose(fd);
  EXPECT_EQ("<-2>", readFile("mc1:/f"));

  // An image that holds no card file system is an unformatted card, and stays untouched.
  std::vector<uint8_t> zeros(8650752, 0);
  // An all-zero image is a card with no file system on it.
  mctest::writeBytes(root_ + "/mc1.ps2", zeros);
  EXPECT_EQ(MC_RES_UNFORMATTED, sync(mcGetInfo(1, 0, &type, &free, &format)));
  EXPECT_EQ(MC_TYPE_PS2, type);
  EXPECT_EQ(0, format);
  // Changes are refused both through the file service and through the library.
  EXPECT_EQ(FIO_EIO, fioMkdir("mc1:/X"));
  EXPECT_EQ(MC_RES_UNFORMATTED, sync(mcMkDir(1, 0, "/X")));
  EXPECT_TRUE(mctest::fileBytes(root_ + "/mc1.ps2") == zeros);

  // No file: an empty slot.
  ASSERT_EQ(0, std::remove((root_ + "/mc1.ps2").c_str()));
  // With no image file the slot is empty.
  EXPECT_GT(-2, sync(mcGetInfo(1, 0, &type, &free, &format)));
  EXPECT_EQ(MC_TYPE_NONE, type);
  EXPECT_EQ(FIO_ENODEV, fioMkdir("mc1:/X"));
}

// One image file is one card: a second mount of it (under another name too) is
// refused, and while it is mounted the file is neither removed, renamed nor written.
TEST_F(McDevices, AMountedCardImageIsHeldByItsMount) {
  // Loads the virtual card driver and the USB modules so vmc devices and mass: exist.
  for (const char* m : {"rom0:VMCFS", "rom0:USBD", "rom0:USBHDFSD"}) ASSERT_GE(iopLoadModule(m, 0, nullptr), 0) << m;
  ::mkdir((root_ + "/mass/cards").c_str(), 0755);
  ASSERT_EQ(0, mcfs::createCardFile(root_ + "/mass/cards/v.ps2", true));
  // A hard link gives the same file a second name; the hold follows the file, not the name.
  ASSERT_EQ(0, ::link((root_ + "/mass/cards/v.ps2").c_str(), (root_ + "/mass/cards/same.ps2").c_str()));
  const auto before = mctest::fileBytes(root_ + "/mass/cards/v.ps2");

  ASSERT_EQ(0, fioMount("vmc0:", "mass:cards/v.ps2", 0));
  EXPECT_EQ(FIO_EBUSY, fioMount("vmc1:", "mass:cards/v.ps2", 0));
  // Even a read-only mount through the second name is refused.
  EXPECT_EQ(FIO_EBUSY, fioMount("vmc1:", "mass:cards/same.ps2", 1));
  EXPECT_EQ(FIO_EBUSY, fioRemove("mass:cards/v.ps2"));
  EXPECT_EQ(FIO_EBUSY, fioRemove("mass:cards/same.ps2"));
  EXPECT_EQ(FIO_EBUSY, fioRename("mass:cards/v.ps2", "mass:cards/w.ps2"));
  // Opening the image for writing is refused while it is mounted.
  EXPECT_EQ(FIO_EBUSY, writeFile("mass:cards/same.ps2", "overwritten"));
  int fd = fioOpen("mass:cards/v.ps2", FIO_O_RDONLY);
  EXPECT_GE(fd, 0);  // reading it is harmless
  fioClose(fd);
  // The image still has every byte it had.
  EXPECT_EQ(before, mctest::fileBytes(root_ + "/mass/cards/v.ps2"));

  // Unmounted, the file is free again.
  ASSERT_EQ(0, fioUmount("vmc0:"));
  // Once vmc0: is unmounted, the other name mounts.
  ASSERT_EQ(0, fioMount("vmc1:", "mass:cards/same.ps2", 0));
  ASSERT_EQ(0, fioUmount("vmc1:"));
  EXPECT_EQ(0, fioRename("mass:cards/v.ps2", "mass:cards/w.ps2"));
  EXPECT_EQ(0, fioRemove("mass:cards/w.ps2"));
}

// A slot's card and a card image kept on a card are held like a virtual
// card's image: no second card is mounted over the same file, and the file is
// not written, removed or renamed while its card is in use.
TEST_F(McDevices, CardImagesInUseAreHeld) {
  for (const char* m : {"rom0:VMCFS", "rom0:USBD", "rom0:USBHDFSD"}) ASSERT_GE(iopLoadModule(m, 0, nullptr), 0) << m;
  ::mkdir((root_ + "/mass/cards").c_str(), 0755);
  // A second name for slot 0's image inside mass:.
  ASSERT_EQ(0, ::link((root_ + "/mc0.ps2").c_str(), (root_ + "/mass/cards/slot0.ps2").c_str()));
  IoStat st;
  // Querying mc0: mounts the slot's card, and from then on its image is held.
  ASSERT_EQ(0, fioGetstat("mc0:/", &st));  // the slot's card is mounted
  EXPECT_EQ(FIO_EBUSY, fioMount("vmc0:", "mass:cards/slot0.ps2", 0));
  EXPECT_EQ(FIO_EBUSY, writeFile("mass:cards/slot0.ps2", "overwritten"));
  EXPECT_EQ(FIO_EBUSY, fioRemove("mass:cards/slot0.ps2"));

  // Slot 1 holds a 16 MB card with an 8 MB card image on it.
  ASSERT_EQ(0, ::unlink((root_ + "/mc1.ps2").c_str()));
  // A card twice the 8 MB size, with room for a whole 8 MB image as a file on it.
  ASSERT_EQ(0, mcfs::createCardFile(root_ + "/mc1.ps2", true, 2 * mcfs::kClusters8MB));
  ASSERT_EQ(0, mcfs::createCardFile(dir_.file("v.ps2"), false));
  const auto inner = mctest::fileBytes(dir_.file("v.ps2"));
  const std::string bytes(inner.begin(), inner.end());
  // Writes the image as a file onto the card in slot 1.
  ASSERT_EQ(static_cast<int>(bytes.size()), writeFile("mc1:/V.ps2", bytes));

  // The virtual card's image lives on the slot 1 card, and that file is held while vmc0: is
  // mounted.
  ASSERT_EQ(0, fioMount("vmc0:", "mc1:/V.ps2", 0));
  EXPECT_EQ(FIO_EBUSY, fioMount("vmc1:", "mc1:/V.ps2", 0));
  EXPECT_EQ(FIO_EBUSY, writeFile("mc1:/V.ps2", "overwritten"));
  EXPECT_EQ(FIO_EBUSY, fioRemove("mc1:/V.ps2"));
  EXPECT_EQ(FIO_EBUSY, fioRename("mc1:/V.ps2", "mc1:/W.ps2"));
  EXPECT_EQ(bytes.size(), readFile("mc1:/V.ps2").size());  // reading it is harmless
  // The mounted virtual card itself can still be changed.
  ASSERT_EQ(0, fioMkdir("vmc0:/SAVE"));

  // Unmounted, the image is free again.
  ASSERT_EQ(0, fioUmount("vmc0:"));
  ASSERT_EQ(0, fioMount("vmc1:", "mc1:/V.ps2", 0));
  // ".", ".." and SAVE: the folder made through vmc0: stayed in the image.
  EXPECT_EQ(3u, dirList("vmc1:/").size());
  ASSERT_EQ(0, fioUmount("vmc1:"));
  EXPECT_EQ(0, fioRename("mc1:/V.ps2", "mc1:/W.ps2"));
  // Changes through the inner image kept the outer card sound.
  EXPECT_TRUE(mctest::cardConsistent(root_ + "/mc1.ps2"));
}

TEST_F(McDevices, VirtualCardsMountFromAnotherDevice) {
  for (const char* m : {"rom0:VMCFS", "rom0:USBD", "rom0:USBHDFSD"}) ASSERT_GE(iopLoadModule(m, 0, nullptr), 0) << m;
  ::mkdir((root_ + "/mass/cards").c_str(), 0755);
  ASSERT_EQ(0, mcfs::createCardFile(root_ + "/mass/cards/v.ps2", true));
  // A zero-filled image holds no card file system.
  mctest::writeBytes(root_ + "/mass/cards/bad.ps2", std::vector<uint8_t>(8650752, 0));

  EXPECT_EQ(FIO_ENODEV, fioMkdir("vmc0:/X"));
  EXPECT_LT(fioMount("vmc0:", "mass:cards/bad.ps2", 0), 0);
  EXPECT_LT(fioMount("vmc0:", "mass:cards/none.ps2", 0), 0);
  ASSERT_EQ(0, fioMount("vmc0:", "mass:cards/v.ps2", 0));
  // vmc0: is already mounted.
  EXPECT_EQ(FIO_EBUSY, fioMount("vmc0:", "mass:cards/v.ps2", 0));
  // This devctl code returns free space in bytes: 8000 clusters of 1024.
  EXPECT_EQ(8000 * 1024, fioDevctl("vmc0:", 0x564D4302, nullptr, 0, nullptr, 0));

  ASSERT_EQ(0, fioMkdir("vmc0:/SAVE"));  // root +1 cluster, SAVE 1; its third slot +1; the data 5
  ASSERT_EQ(5000, writeFile("vmc0:/SAVE/data", std::string(5000, 'd')));
  EXPECT_EQ(0, fioDevctl("vmc0:", 0x564D4301, nullptr, 0, nullptr, 0));
  // 1 + 1 + 1 + 5 = 8 clusters are now in use.
  EXPECT_EQ((8000 - 8) * 1024, fioDevctl("vmc0:", 0x564D4302, nullptr, 0, nullptr, 0));
  auto list = dirList("vmc0:/SAVE/");
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(0x8497u, list[2].second);  // the card attribute word
  EXPECT_EQ(0x8427u, list[0].second);

  // Unmounted, the card's changes are in the image: a mount elsewhere sees them.
  ASSERT_EQ(0, fioUmount("vmc0:"));
  // Once unmounted, vmc0: is no device for either call.
  EXPECT_EQ(FIO_ENODEV, fioUmount("vmc0:"));
  EXPECT_EQ(FIO_ENODEV, fioDevctl("vmc0:", 0x564D4302, nullptr, 0, nullptr, 0));
  // Mounts the image directly to see what the unmount left in it.
  auto card = mctest::mountCard(root_ + "/mass/cards/v.ps2");
  ASSERT_TRUE(card);
  mcfs::Entry e;
  ASSERT_EQ(0, card->stat("/SAVE/data", &e));
  EXPECT_EQ(5000u, e.length());
  // Drops the direct mount before the image is mounted again through vmc0:.
  card.reset();
  IoStat st;

  // The mounts travel with the IOP's state to the next program stage.
  ASSERT_EQ(0, fioMount("vmc0:", "mass:cards/v.ps2", 0));
  // The saved state string carries the vmc0: mount; after the reset the device is gone until the
  // state is restored.
  std::string state = saveIopState();
  iopReset();
  EXPECT_EQ(FIO_ENODEV, fioGetstat("vmc0:/SAVE/data", &st));
  restoreIopState(state);
  ASSERT_EQ(0, fioGetstat("vmc0:/SAVE/data", &st));
  EXPECT_EQ(5000u, st.size);
  ASSERT_EQ(0, fioUmount("vmc0:"));

  // Read-only mounts refuse changes.
  ASSERT_EQ(0, fioMount("vmc1:", "mass:cards/v.ps2", 1));
  EXPECT_EQ(std::string(5000, 'd'), readFile("vmc1:/SAVE/data"));
  EXPECT_EQ(FIO_EROFS, fioMkdir("vmc1:/NEW"));
  EXPECT_EQ(0, fioUmount("vmc1:"));
}
