// The hard disk through the file I/O and hard-disk services: the partition
// list, controls, partition management, PFS mounts and game headers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/fileio.h"
#include "platform/hdd.h"
#include "support/devices_support.h"
#include "support/pfs_support.h"

namespace {

// One entry of the hdd0: listing: type from the mode, size in sectors, and the piece count from
// private_[0]. attr is 1 on a sub.
struct Listed {
  std::string name;
  uint32_t type, attr, size, nsub;
  bool operator==(const Listed&) const = default;
};

// An empty list means hdd0: could not be opened.
std::vector<Listed> listPartitions() {
  std::vector<Listed> out;
  int fd = fioDopen("hdd0:");
  if (fd < 0) return out;
  IoDirent e;
  while (fioDread(fd, &e) > 0) out.push_back({e.name, e.stat.mode, e.stat.attr, e.stat.size, e.stat.private_[0]});
  fioDclose(fd);
  return out;
}

std::string loadHdd() {
  std::string root = devicesOpenRoot("hdd");
  // EXPECT is used, so a driver that fails to load is reported but the test goes on.
  for (const char* d : {"PS2DEV9", "PS2ATAD", "PS2HDD", "PS2FS"}) EXPECT_GE(devicesLoadDriver(d), 0);
  return root;
}

bool isDir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TEST(HddService, ANewConsoleGetsAFormatted40GiBDisk) {
  std::string root = devicesOpenRoot("hdd");
  // Until the drivers load, the disk is not present and its controls answer ENODEV.
  EXPECT_LT(hddCheckPresent(), 0);  // drivers not loaded
  EXPECT_EQ(fioDevctl("hdd0:", 0x4802, nullptr, 0, nullptr, 0), FIO_ENODEV);
  for (const char* d : {"PS2DEV9", "PS2ATAD", "PS2HDD", "PS2FS"}) ASSERT_GE(devicesLoadDriver(d), 0);
  EXPECT_EQ(hddCheckPresent(), 0);
  EXPECT_EQ(hddCheckFormatted(), 0);
  // The answer equals the disk's sector count: 0x5000000 × 512 bytes = 40 GiB.
  EXPECT_EQ(fioDevctl("hdd0:", 0x4802, nullptr, 0, nullptr, 0), 0x5000000);
  // 0x200000 sectors is 1024 MB, the largest piece the APA tests find on disks of this kind.
  EXPECT_EQ(fioDevctl("hdd0:", 0x4801, nullptr, 0, nullptr, 0), 0x200000);
  EXPECT_EQ(fioDevctl("hdd0:", 0x4807, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(fioDevctl("dev9x:", 0x4402, nullptr, 0, nullptr, 0), 0);
  std::vector<Listed> expected = {{"__mbr", 0x0001, 0, 0x40000, 0},
                                  {"__net", 0x0100, 0, 0x40000, 0},
                                  {"__system", 0x0100, 0, 0x80000, 0},
                                  {"__sysconf", 0x0100, 0, 0x100000, 0},
                                  {"__common", 0x0100, 0, 0x200000, 0}};
  EXPECT_EQ(listPartitions(), expected);
  // Each system partition holds an empty file system.
  for (const char* p : {"__net", "__system", "__sysconf", "__common"}) {
    EXPECT_TRUE(pfsIsDir(root + "/hdd0.img", p, "/")) << p;
    EXPECT_EQ(pfsCheck(root + "/hdd0.img", p), std::vector<std::string>{}) << p;
  }
  // Five empty file systems on a 40 GiB image take under 1 MiB on the host.
  EXPECT_LT(devicesAllocatedBytes(root + "/hdd0.img"), 1 << 20);
}

TEST(HddService, NoImageMeansNoDisk) {
  std::string root = loadHdd();
  ASSERT_EQ(::unlink((root + "/hdd0.img").c_str()), 0);
  EXPECT_LT(hddCheckPresent(), 0);
  // The same control that answered 0 with a disk answers 3 once the image file is gone.
  EXPECT_EQ(fioDevctl("hdd0:", 0x4807, nullptr, 0, nullptr, 0), 3);
  EXPECT_LT(fioDopen("hdd0:"), 0);
  EXPECT_LT(hddMakeFilesystem(128, "X", 515), 0);
  EXPECT_LT(hddFormat(), 0);
}

TEST(HddService, CreateListOpenExpandRenameRemove) {
  std::string root = loadHdd();
  // hddMakeFilesystem returns the MB it made: 384 as a 256 MB main and a 128 MB sub.
  EXPECT_EQ(hddMakeFilesystem(384, "DATA", 515), 384);
  EXPECT_EQ(hddMakeFilesystem(128, "DATA", 515), FIO_EEXIST);
  const std::string img = root + "/hdd0.img";
  EXPECT_TRUE(pfsIsDir(img, "DATA", "/"));
  std::vector<Listed> all = listPartitions();
  ASSERT_EQ(all.size(), 7u);  // the main and its sub both carry the name
  // 0x80000 sectors is the 256 MB main; its sub of 0x40000 sectors carries attr 1.
  EXPECT_EQ(all[5], (Listed{"DATA", 0x0100, 0, 0x80000, 1}));
  EXPECT_EQ(all[6], (Listed{"DATA", 0x0100, 1, 0x40000, 1}));

  int fd = fioOpen("hdd0:DATA", FIO_O_RDONLY);
  ASSERT_GE(fd, 0);
  uint32_t index = 0;
  // The size of piece index of the open partition: 0 is the main, 1 the sub. An index past the
  // last piece gives EINVAL.
  EXPECT_EQ(fioIoctl2(fd, 0x6833, &index, 4, nullptr, 0), 0x80000);
  index = 1;
  EXPECT_EQ(fioIoctl2(fd, 0x6833, &index, 4, nullptr, 0), 0x40000);
  index = 2;
  EXPECT_EQ(fioIoctl2(fd, 0x6833, &index, 4, nullptr, 0), FIO_EINVAL);
  // This control returns the partition's sub count.
  EXPECT_EQ(fioIoctl2(fd, 0x6803, nullptr, 0, nullptr, 0), 1);
  EXPECT_EQ(fioRemove("hdd0:DATA"), FIO_EBUSY);  // open
  fioClose(fd);
  EXPECT_LT(fioOpen("hdd0:NONE", FIO_O_RDONLY), 0);

  HddFileSystem list[500];
  int n = hddGetFilesystemList(list, 500);
  // The file-system list has one entry per partition, five system ones and DATA, without separate
  // sub entries.
  ASSERT_EQ(n, 6);
  EXPECT_STREQ(list[5].name, "hdd0:DATA");
  EXPECT_EQ(list[5].sizeMb, 384u);
  // 1000 MB is rounded to one 1024 MB sub, giving 384 + 1024 = 1408 MB across two subs.
  EXPECT_EQ(hddExpandFilesystem(&list[5], 1000), 1024);
  ASSERT_EQ(hddGetFilesystemList(list, 500), 6);
  EXPECT_EQ(list[5].sizeMb, 1408u);
  EXPECT_EQ(list[5].nsub, 2u);

  // The file system adopts the new sub-partitions; its files follow a rename.
  ASSERT_TRUE(pfsPutFile(img, "DATA", "/keep.txt", "kept"));
  EXPECT_EQ(pfsCheck(img, "DATA"), std::vector<std::string>{});
  EXPECT_EQ(fioRename("hdd0:DATA", "hdd0:__system"), FIO_EEXIST);
  EXPECT_EQ(fioRename("hdd0:__system", "hdd0:SYS"), FIO_EACCES);
  // The rename keeps the partition's contents, so the file written under DATA is read under STORE.
  EXPECT_EQ(fioRename("hdd0:DATA", "hdd0:STORE"), 0);
  EXPECT_EQ(pfsGetFile(img, "STORE", "/keep.txt"), "kept");

  EXPECT_EQ(fioRemove("hdd0:__sysconf"), FIO_EACCES);
  EXPECT_EQ(fioRemove("hdd0:STORE"), 0);
  EXPECT_FALSE(pfsExists(img, "STORE", "/"));
  EXPECT_EQ(listPartitions().size(), 5u);
  // The second remove finds nothing left to remove.
  EXPECT_EQ(fioRemove("hdd0:STORE"), FIO_ENOENT);
}

TEST(HddService, FormatLeavesOnlyTheSystemPartitions) {
  std::string root = loadHdd();
  ASSERT_GT(hddMakeFilesystem(1024, "GONE", 515), 0);
  const std::string img = root + "/hdd0.img";
  ASSERT_TRUE(pfsPutFile(img, "__sysconf", "/old.cnf", "x"));
  ASSERT_EQ(fioMount("pfs0:", "hdd0:__net", 0), 0);
  // Formatting is refused while any partition is mounted.
  EXPECT_EQ(hddFormat(), FIO_EBUSY);  // a file system is mounted
  ASSERT_EQ(fioUmount("pfs0:"), 0);
  EXPECT_EQ(hddFormat(), 0);
  EXPECT_EQ(listPartitions().size(), 5u);
  EXPECT_TRUE(pfsIsDir(img, "__sysconf", "/"));
  EXPECT_FALSE(pfsExists(img, "__sysconf", "/old.cnf"));
  // __sysconf comes back with an empty file system: the old file is gone and the check finds no
  // errors.
  EXPECT_EQ(pfsCheck(img, "__sysconf"), std::vector<std::string>{});
}

TEST(PfsMount, FilesLiveInThePartitionWithFreeSpaceFromItsFileSystem) {
  std::string root = loadHdd();
  const std::string img = root + "/hdd0.img";
  ASSERT_EQ(hddMakeFilesystem(128, "APP", 515), 128);
  EXPECT_EQ(fioMount("pfs0:", "hdd0:NONE", 0), FIO_ENOENT);
  ASSERT_EQ(fioMount("pfs0:", "hdd0:APP", 0), 0);
  EXPECT_EQ(fioMount("pfs0:", "hdd0:APP", 0), FIO_EBUSY);
  // The answer 8192 is also the size of one of the ten zones below: 81920 bytes / 10.
  EXPECT_EQ(fioDevctl("pfs0:", 0x5001, nullptr, 0, nullptr, 0), 8192);
  const int free0 = 15852;  // 128 MB less the file system's own zones
  EXPECT_EQ(fioDevctl("pfs0:", 0x5002, nullptr, 0, nullptr, 0), free0);

  EXPECT_EQ(fioMkdir("pfs0:/BOOT"), 0);
  int fd = fioOpen("pfs0:/BOOT/BOOT.ELF", FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
  ASSERT_GE(fd, 0);
  std::vector<char> data(81920, 'x');
  EXPECT_EQ(fioWrite(fd, data.data(), static_cast<int>(data.size())), 81920);
  fioClose(fd);
  // A folder takes its inode and a record zone; the file its inode and ten zones.
  EXPECT_EQ(fioDevctl("pfs0:", 0x5002, nullptr, 0, nullptr, 0), free0 - 2 - 11);
  EXPECT_TRUE(pfsIsDir(img, "APP", "/BOOT"));

  IoStat st;
  ASSERT_EQ(fioGetstat("pfs0:/BOOT", &st), 0);
  // This file system reports folders with 0x1000 and files with 0x2000 in the mode's type bits.
  EXPECT_EQ(st.mode & 0xF000, 0x1000u);
  ASSERT_EQ(fioGetstat("pfs0:/BOOT/BOOT.ELF", &st), 0);
  EXPECT_EQ(st.mode & 0xF000, 0x2000u);
  EXPECT_EQ(st.size, 81920u);

  // Writing past the partition's space fails and keeps what is there.
  fd = fioOpen("pfs0:/BOOT/BIG", FIO_O_WRONLY | FIO_O_CREAT);
  // The seek reaches 128 MiB, the partition's whole size, so the one-byte write there cannot be
  // placed.
  EXPECT_EQ(fioLseek64(fd, 128ll << 20, FIO_SEEK_SET), 128ll << 20);
  EXPECT_EQ(fioWrite(fd, data.data(), 1), FIO_ENOSPC);
  fioClose(fd);
  EXPECT_EQ(fioDevctl("pfs0:", 0x5002, nullptr, 0, nullptr, 0), free0 - 2 - 11 - 1);

  // Closing all files before power-off.
  fd = fioOpen("pfs0:/BOOT/BOOT.ELF", FIO_O_RDONLY);
  // The control sent to "pfs:" closes every open file. The descriptor then answers EBADF but still
  // has to be closed.
  EXPECT_EQ(fioDevctl("pfs:", 0x5003, nullptr, 0, nullptr, 0), 0);
  char c;
  EXPECT_EQ(fioRead(fd, &c, 1), FIO_EBADF);
  fioClose(fd);

  EXPECT_EQ(fioUmount("pfs0:"), 0);
  // After the unmount, a second unmount and any path under pfs0: answer ENODEV.
  EXPECT_EQ(fioUmount("pfs0:"), FIO_ENODEV);
  EXPECT_EQ(fioGetstat("pfs0:/BOOT", &st), FIO_ENODEV);
  // Mounted with flag 1, writes and mkdir give EROFS while reads still work.
  ASSERT_EQ(fioMount("pfs1:", "hdd0:APP", 1), 0);  // read-only
  EXPECT_EQ(fioOpen("pfs1:/NEW", FIO_O_WRONLY | FIO_O_CREAT), FIO_EROFS);
  EXPECT_EQ(fioMkdir("pfs1:/NEW"), FIO_EROFS);
  fd = fioOpen("pfs1:/BOOT/BOOT.ELF", FIO_O_RDONLY);
  EXPECT_GE(fd, 0);
  fioClose(fd);
  EXPECT_EQ(pfsCheck(img, "APP"), std::vector<std::string>{});

  // A partition made without a file system does not mount; mounts travel across a program start.
  fd = fioOpen("hdd0:BARE,,,128M,PFS", FIO_O_RDWR | FIO_O_CREAT);
  ASSERT_GE(fd, 0);
  fioClose(fd);
  std::string before = imageDigest(img);
  EXPECT_EQ(fioMount("pfs2:", "hdd0:BARE", 0), FIO_EIO);
  EXPECT_EQ(imageDigest(img), before);
  std::string state = saveIopState();
  iopReset();
  // The saved state survives the reset and carries the pfs1: mount with it.
  restoreIopState(state);
  EXPECT_EQ(fioGetstat("pfs1:/BOOT/BOOT.ELF", &st), 0);
}

TEST(PfsMount, TheBlockDeviceNamesAPartitionOfTheInternalDisk) {
  std::string root = loadHdd();
  ASSERT_EQ(hddMakeFilesystem(128, "APP", 515), 128);
  struct Case {
    const char* blockDevice;
    int result;
  } cases[] = {
      {"hdd0:APP", 0},          {"hdd:APP", 0},           {"hdd0:APP,password", 0},
      {"hdd1:APP", FIO_EINVAL}, {"mass:APP", FIO_EINVAL}, {"APP", FIO_EINVAL},
      {"hdd0:", FIO_EINVAL},    {"hdd0:,APP", FIO_EINVAL}, {"hdd0:APP2", FIO_ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blockDevice);
    int r = fioMount("pfs0:", c.blockDevice, 0);
    EXPECT_EQ(r, c.result);
    // Each mount that succeeds is undone, so the next case can use pfs0: again.
    if (r == 0) EXPECT_EQ(fioUmount("pfs0:"), 0);
  }
  EXPECT_EQ(pfsCheck(root + "/hdd0.img", "APP"), std::vector<std::string>{});
}

TEST(PfsMount, OpenFilesKeepThePartitionMounted) {
  loadHdd();
  ASSERT_EQ(hddMakeFilesystem(128, "APP", 515), 128);
  ASSERT_EQ(fioMount("pfs0:", "hdd0:APP", 0), 0);
  int fd = fioOpen("pfs0:/F", FIO_O_WRONLY | FIO_O_CREAT);
  ASSERT_GE(fd, 0);
  // An open file keeps pfs0: mounted and its partition from being removed, yet writes through it
  // still work.
  EXPECT_EQ(fioUmount("pfs0:"), FIO_EBUSY);
  EXPECT_EQ(hddRemoveFilesystem("hdd0:APP"), FIO_EBUSY);
  EXPECT_EQ(fioWrite(fd, "abc", 3), 3);  // still reaches the partition
  fioClose(fd);
  int dir = fioDopen("pfs0:/");
  // An open folder keeps the mount busy as well.
  EXPECT_EQ(fioUmount("pfs0:"), FIO_EBUSY);
  fioDclose(dir);
  // A mount alone also keeps the partition from being removed.
  EXPECT_EQ(hddRemoveFilesystem("hdd0:APP"), FIO_EBUSY);
  EXPECT_EQ(fioRemove("hdd0:APP"), FIO_EBUSY);
  EXPECT_EQ(fioUmount("pfs0:"), 0);
  EXPECT_EQ(hddRemoveFilesystem("hdd0:APP"), 0);
}

TEST(HddGame, HeaderReadAndWrittenAtItsSector) {
  std::string root = loadHdd();
  int fd = fioOpen("hdd0:PP.SLUS-12345..GAME,,,1G,HDL", FIO_O_RDWR | FIO_O_CREAT);
  ASSERT_GE(fd, 0);
  uint32_t index = 0;
  // Index 0 asks for the start sector of the partition's first piece.
  int start = fioIoctl2(fd, 0x6836, &index, 4, nullptr, 0);
  ASSERT_GT(start, 0);
  // The attribute area: file offset 0x100000 is the game header's sector.
  uint8_t header[1024] = {};
  header[0] = 0xED, header[1] = 0xFE, header[2] = 0xAD, header[3] = 0xDE;
  std::strcpy(reinterpret_cast<char*>(header + 8), "Game One");
  header[236] = 0x14;
  // The header is written at this file offset, as the comment above says.
  ASSERT_EQ(fioLseek(fd, 0x100000, FIO_SEEK_SET), 0x100000);
  ASSERT_EQ(fioWrite(fd, header, 1024), 1024);
  fioClose(fd);

  uint8_t read[1024];
  ASSERT_EQ(hddReadGameHeader("PP.SLUS-12345..GAME", read), 0);
  EXPECT_EQ(std::memcmp(read, header, 1024), 0);
  std::strcpy(reinterpret_cast<char*>(read + 8), "Game Two");
  ASSERT_EQ(hddWriteGameHeader("hdd0:PP.SLUS-12345..GAME", read), 0);
  // Two sectors are read straight from the disk at the partition start plus 0x808. This shows the
  // new title really reached the disk.
  uint32_t arg[2] = {static_cast<uint32_t>(start) + 0x808, 2};
  uint8_t raw[1024];
  ASSERT_EQ(fioDevctl("hdd0:", 0x6836, arg, sizeof arg, raw, sizeof raw), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(raw + 8), "Game Two");
  // A system partition is refused as a game with EINVAL, and a missing name gives ENOENT.
  EXPECT_EQ(hddReadGameHeader("__system", read), FIO_EINVAL);
  EXPECT_EQ(hddReadGameHeader("NONE", read), FIO_ENOENT);
  // A game partition is listed with its type and holds no file system.
  EXPECT_EQ(fioMount("pfs0:", "hdd0:PP.SLUS-12345..GAME", 0), FIO_EINVAL);
}

TEST(HddGame, InformationServiceReadsAndRenamesGames) {
  std::string root = loadHdd();
  int fd = fioOpen("hdd0:PP.SLUS-12345..GAME,,,128M,HDL", FIO_O_RDWR | FIO_O_CREAT);
  ASSERT_GE(fd, 0);
  fioClose(fd);
  uint8_t header[1024] = {0xED, 0xFE, 0xAD, 0xDE};
  std::strcpy(reinterpret_cast<char*>(header + 8), "Game One");
  header[168] = 0x05;
  std::strcpy(reinterpret_cast<char*>(header + 172), "SLUS_123.45");
  header[236] = 0x14;
  ASSERT_EQ(hddWriteGameHeader("PP.SLUS-12345..GAME", header), 0);

  // The information service cannot be bound before its module is loaded.
  EXPECT_LT(hdlServiceBind(kHdlInfoServer), 0);  // module not loaded
  ASSERT_GE(devicesLoadDriver("HDLDSVR"), 0);
  ASSERT_EQ(hdlServiceBind(kHdlInfoServer), 0);

  uint8_t buf[128] = {};
  std::strcpy(reinterpret_cast<char*>(buf), "PP.SLUS-12345..GAME");
  // Call 4 takes the partition name in buf. It returns a result int at 0, then the name at 4, the
  // title at 4+33, the ID at 4+98, header byte 168 at 4+111, and a disc count int at 4+112.
  ASSERT_EQ(hdlServiceCall(4, buf, 33, 120), 0);
  int32_t result;
  std::memcpy(&result, buf, 4);
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(reinterpret_cast<char*>(buf + 4), "PP.SLUS-12345..GAME");
  EXPECT_STREQ(reinterpret_cast<char*>(buf + 4 + 33), "Game One");
  EXPECT_STREQ(reinterpret_cast<char*>(buf + 4 + 98), "SLUS_123.45");
  EXPECT_EQ(buf[4 + 111], 0x05);
  int32_t disc;
  std::memcpy(&disc, buf + 4 + 112, 4);
  EXPECT_EQ(disc, 1);

  std::memset(buf, 0, sizeof buf);
  std::strcpy(reinterpret_cast<char*>(buf), "NONE");
  ASSERT_EQ(hdlServiceCall(4, buf, 33, 120), 0);
  std::memcpy(&result, buf, 4);
  // For an unknown partition, the result field holds -3.
  EXPECT_EQ(result, -3);

  std::memset(buf, 0, sizeof buf);
  std::strcpy(reinterpret_cast<char*>(buf), "Game One");
  std::strcpy(reinterpret_cast<char*>(buf + 64), "Game Two");
  // Call 5 finds the game by its old title at 0 and gives it the new title at 64.
  ASSERT_EQ(hdlServiceCall(5, buf, 128, 4), 0);
  std::memcpy(&result, buf, 4);
  EXPECT_EQ(result, 0);
  uint8_t after[1024];
  ASSERT_EQ(hddReadGameHeader("PP.SLUS-12345..GAME", after), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(after + 8), "Game Two");
  // Only the title changes. Every header byte from 136 on is the same as before the rename.
  EXPECT_EQ(std::memcmp(after + 136, header + 136, 1024 - 136), 0);  // the rest untouched
}
