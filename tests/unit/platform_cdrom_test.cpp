// The host's disc drive: discs from ISO images and folders, their type codes,
// sector reads and the read-only "cdrom0:" / "cdfs:" devices.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>

#include "support/launch_disc.h"
#include "platform/cdvd.h"
#include "platform/fileio.h"
#include "platform/host/disc/tray.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"

namespace {

// Each test gets a fresh console root under its own temporary folder, no disc override and the
// CDVD module running, so the drive sees only what the test puts under root_.
class DiscDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = launchTempDir("cdrom");
    root_ = dir_ + "/console";
    std::string error;
    ASSERT_TRUE(hostOpenConsoleRoot(root_, &error)) << error;
    // An empty override sends the drive back to the root's own disc files, as the last steps of
    // PutInSwappedTakenOutAndOverridden show.
    hostSetDiscOverride("");
    std::string image = moduleImageFor("CDVD");
    // cdfs: and cdfsBind depend on this module; after iopReset they fail, as
    // TheRomServesCdromAndTheModuleCdfs shows.
    ASSERT_GE(iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr), 0);
  }
  void TearDown() override {
    // A test may end with the override set to "none" or to another image, so it is cleared before
    // the next test.
    hostSetDiscOverride("");
    // Removes the whole temporary folder, including images written beside the root rather than in
    // it.
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  // Writes the files into root_/cdrom.iso, replacing any earlier image, and skips the test when
  // makeIso reports failure.
  void putIso(const std::map<std::string, std::string>& files) {
    if (!makeIso(root_ + "/cdrom.iso", files)) GTEST_SKIP() << "no ISO 9660 tool";
  }

  // Turns an open or read failure into a marker such as "<-2>" or "<read -5>", so each expectation
  // compares a single string.
  std::string readAll(const char* path) {
    int fd = fioOpen(path, FIO_O_RDONLY);
    if (fd < 0) return "<" + std::to_string(fd) + ">";
    char buf[4096];
    // A single read of at most 4096 bytes, which is enough for the small files these tests put on
    // a disc.
    int n = fioRead(fd, buf, sizeof buf);
    fioClose(fd);
    return n < 0 ? "<read " + std::to_string(n) + ">" : std::string(buf, static_cast<size_t>(n));
  }

  std::string dir_;
  std::string root_;
};

// The type follows SYSTEM.CNF: BOOT2 gives a PS2 CD even beside BOOT, BOOT alone gives a PS1 CD,
// neither gives illegal, a VIDEO_TS folder gives DVD video and plain data gives illegal.
TEST_F(DiscDrive, TypeComesFromWhatTheDiscHolds) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    int type;
  } cases[] = {
      {"BOOT2", {{"SYSTEM.CNF", "BOOT2 = cdrom0:\\SLUS_200.62;1\r\nVER = 1.00\r\n"}}, CDVD_TYPE_PS2CD},
      {"BOOT and BOOT2", {{"SYSTEM.CNF", "BOOT = cdrom:\\A;1\nBOOT2 = cdrom0:\\B;1\n"}}, CDVD_TYPE_PS2CD},
      {"BOOT", {{"SYSTEM.CNF", "BOOT = cdrom:\\SLUS_000.01;1\nTCB = 4\n"}}, CDVD_TYPE_PS1CD},
      {"VMODE only", {{"SYSTEM.CNF", "VMODE = NTSC\nVER = 1.00\n"}}, CDVD_TYPE_ILLEGAL},
      {"VIDEO_TS", {{"VIDEO_TS/VIDEO_TS.IFO", "ifo"}}, CDVD_TYPE_DVDVIDEO},
      {"data", {{"README.TXT", "hello"}}, CDVD_TYPE_ILLEGAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case overwrites the same cdrom.iso and then asks at once, so the drive must notice the
    // new image without any eject call.
    putIso(c.files);
    EXPECT_EQ(cdGetDiskType(), c.type);
  }
}

TEST_F(DiscDrive, PutInSwappedTakenOutAndOverridden) {
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_NODISC);
  EXPECT_EQ(cdDiskReady(0), CDVD_NOT_READY);
  putIso({{"SYSTEM.CNF", "BOOT2 = cdrom0:\\X.ELF;1\n"}});
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_PS2CD);
  EXPECT_EQ(cdDiskReady(0), CDVD_READY);
  putIso({{"VIDEO_TS/VIDEO_TS.IFO", "ifo"}});
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_DVDVIDEO);
  // A cdrom.type file beside the image overrides the detected type; with the contents "fd" the
  // drive reports CDDA.
  std::ofstream(root_ + "/cdrom.type") << "fd\n";
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_CDDA);
  unlink((root_ + "/cdrom.type").c_str());
  // With both the type file and the image gone, the tray is empty again.
  unlink((root_ + "/cdrom.iso").c_str());
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_NODISC);
  // Not an image at all: a disc the drive cannot read.
  std::ofstream(root_ + "/cdrom.iso") << "not a disc";
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_ILLEGAL);
  // A disc reported as illegal also serves no files through cdrom0:.
  EXPECT_LT(fioOpen("cdrom0:\\SYSTEM.CNF;1", FIO_O_RDONLY), 0);
  // The harness's tray: another disc, then none, then the root's own again.
  std::string other = dir_ + "/other.iso";
  ASSERT_TRUE(makeIso(other, {{"SYSTEM.CNF", "BOOT = cdrom:\\P;1\n"}}));
  // An override path outside the root takes precedence over the root's own file.
  hostSetDiscOverride(other);
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_PS1CD);
  hostSetDiscOverride("none");
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_NODISC);
  hostSetDiscOverride("");
  // The root's own cdrom.iso is still the non-image file written above, so the type is illegal
  // again.
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_ILLEGAL);
}

// The same PS2 SYSTEM.CNF is reported as a PS2 DVD once the image is grown to 800 MiB (838,860,800
// bytes), so the image size decides between CD and DVD.
TEST_F(DiscDrive, PlayStation2DvdBySize) {
  putIso({{"SYSTEM.CNF", "BOOT2 = cdrom0:\\X.ELF;1\n"}});
  ASSERT_EQ(truncate((root_ + "/cdrom.iso").c_str(), 800ll * 1024 * 1024), 0);
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_PS2DVD);
}

TEST_F(DiscDrive, ReadsSectorsOf2048Bytes) {
  putIso({{"SYSTEM.CNF", "BOOT2 = cdrom0:\\X.ELF;1\n"}});
  // Plants "+NSR" at byte 37 of sector 14, file offset 14 * 2048 + 37 = 28709, so the read can be
  // checked against bytes known in advance.
  ASSERT_TRUE(patchSector(root_ + "/cdrom.iso", 14, 37, "+NSR"));
  // Room for two sectors, because the second read asks for two.
  static uint8_t sectors[2 * 2048];
  CdReadMode mode{5, CDVD_SPIN_NORMAL, 0, 0};
  // cdRead returns 1 when it accepts a request; the outcome is then checked through cdSync and
  // cdGetError.
  ASSERT_EQ(cdRead(14, 1, sectors, &mode), 1);
  EXPECT_EQ(cdSync(0), 0);
  EXPECT_EQ(cdGetError(), 0);
  EXPECT_EQ(std::memcmp(sectors + 37, "+NSR", 4), 0);
  ASSERT_EQ(cdRead(16, 2, sectors, &mode), 1);
  // Sector 16 holds the ISO 9660 primary volume descriptor, whose bytes 1 to 5 are the standard
  // identifier "CD001".
  EXPECT_EQ(std::memcmp(sectors + 1, "CD001", 5), 0);
  // A sector far past the end, 1 << 30 = 1073741824, is still accepted but leaves a nonzero error.
  ASSERT_EQ(cdRead(1u << 30, 1, sectors, &mode), 1);
  EXPECT_NE(cdGetError(), 0);
  cdStop();
  EXPECT_EQ(cdStatus(), CDVD_STAT_STOP);
  hostSetDiscOverride("none");
  // With the tray forced empty, cdRead refuses the request and returns 0.
  EXPECT_EQ(cdRead(14, 1, sectors, &mode), 0);
}

TEST_F(DiscDrive, FileDevicesReadImagePaths) {
  putIso({{"SYSTEM.CNF", "BOOT2 = cdrom0:\\SLUS_200.62;1\n"},
          {"DATA/README.TXT", "inside a folder"},
          {"DATA/DEEP/X.BIN", std::string(5000, 'x')}});
  // cdrom0: paths use backslashes and the ";1" version suffix, while cdfs: paths use slashes.
  EXPECT_EQ(readAll("cdrom0:\\SYSTEM.CNF;1"), "BOOT2 = cdrom0:\\SLUS_200.62;1\n");
  EXPECT_EQ(readAll("cdfs:/DATA/README.TXT"), "inside a folder");
  // cdfs: matches names without regard to case and accepts a path without its leading slash.
  EXPECT_EQ(readAll("cdfs:data/readme.txt"), "inside a folder");
  // A ".." segment is refused with -2 rather than resolved to the parent folder.
  EXPECT_EQ(readAll("cdrom0:\\DATA\\..\\SYSTEM.CNF;1"), "<-2>");
  EXPECT_EQ(readAll("cdfs:/NOPE.TXT"), "<-2>");
  // Any open that writes or creates fails with FIO_EROFS on this read-only device.
  EXPECT_EQ(fioOpen("cdfs:/DATA/NEW.TXT", FIO_O_WRONLY | FIO_O_CREAT), FIO_EROFS);
  EXPECT_EQ(fioOpen("cdfs:/DATA", FIO_O_RDONLY), FIO_EISDIR);

  int fd = fioOpen("cdfs:/DATA/DEEP/X.BIN", FIO_O_RDONLY);
  ASSERT_GE(fd, 0);
  // Seeking to the end returns the size, 5000; from offset 4990 the 32-byte read gets only the 10
  // bytes left.
  EXPECT_EQ(fioLseek(fd, 0, FIO_SEEK_END), 5000);
  EXPECT_EQ(fioLseek(fd, 4990, FIO_SEEK_SET), 4990);
  char tail[32];
  EXPECT_EQ(fioRead(fd, tail, sizeof tail), 10);
  fioClose(fd);

  IoStat st{};
  ASSERT_EQ(fioGetstat("cdfs:/DATA", &st), 0);
  EXPECT_EQ(st.mode & FIO_S_IFMT, FIO_S_IFDIR);

  CdfsDirEntry entries[8];
  ASSERT_EQ(cdfsBind(), 0);
  // Listing DATA after cdfsBind gives exactly two entries, README.TXT and DEEP, so "." and ".."
  // are not counted.
  int n = cdfsGetDir("/DATA/", nullptr, CDFS_GET_FILES_AND_DIRS, entries, 8);
  ASSERT_EQ(n, 2);
  std::map<std::string, CdfsDirEntry> byName;
  for (int i = 0; i < n; ++i) byName[entries[i].name] = entries[i];
  ASSERT_TRUE(byName.count("README.TXT"));
  // 15 is the length of "inside a folder".
  EXPECT_EQ(byName["README.TXT"].size, 15u);
  ASSERT_TRUE(byName.count("DEEP"));
  EXPECT_TRUE(byName["DEEP"].properties & CDFS_PROP_DIR);
  // With only folders asked for, DEEP is the one entry left.
  EXPECT_EQ(cdfsGetDir("/DATA/", nullptr, CDFS_GET_DIRS, entries, 8), 1);
}

// With no image in the root, the root_/cdrom folder serves as the disc.
TEST_F(DiscDrive, FolderDiscStaysInsideItsFolder) {
  writeTree(root_ + "/cdrom", {{"SYSTEM.CNF", "BOOT = cdrom:\\SLPS_000.01;1\n"}, {"Sub/File.txt", "folder file"}});
  std::ofstream(dir_ + "/secret.txt") << "outside";
  // A link inside the disc folder that points at a file outside it.
  ASSERT_EQ(symlink((dir_ + "/secret.txt").c_str(), (root_ + "/cdrom/LINK.TXT").c_str()), 0);
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_PS1CD);
  EXPECT_EQ(readAll("cdrom0:\\SUB\\FILE.TXT;1"), "folder file");
  // The link is refused as if it were absent, so no content from outside the folder is served.
  EXPECT_EQ(readAll("cdfs:/LINK.TXT"), "<-2>");
  EXPECT_EQ(readAll("cdfs:/../secret.txt"), "<-2>");
  static uint8_t sector[2048];
  CdReadMode mode{5, CDVD_SPIN_NORMAL, 0, 0};
  // A folder disc also answers sector reads: sector 14 reads without error, while sector 20 leaves
  // an error for this small folder.
  ASSERT_EQ(cdRead(14, 1, sector, &mode), 1);
  EXPECT_EQ(cdGetError(), 0);
  ASSERT_EQ(cdRead(20, 1, sector, &mode), 1);
  EXPECT_NE(cdGetError(), 0);
}

// Three links to "." make the tree endless if followed; the type query must still return and find
// SYSTEM.CNF.
TEST_F(DiscDrive, FolderDiscWithLinksBackToItselfIsMeasuredOnce) {
  writeTree(root_ + "/cdrom", {{"SYSTEM.CNF", "BOOT2 = cdrom0:\\X.ELF;1\n"}, {"X.ELF", "elf"}});
  for (const char* name : {"/cdrom/LOOP1", "/cdrom/LOOP2", "/cdrom/LOOP3"}) {
    ASSERT_EQ(symlink(".", (root_ + name).c_str()), 0);
  }
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_PS2CD);
}

// Directory records of an ISO image: the extent of the record named name in
// the folder at lsn (nullptr when absent).
uint8_t* findRecord(std::vector<uint8_t>& iso, uint32_t lsn, const std::string& name) {
  // Walks only the first 2048-byte sector of the folder. Each record's first byte is its length, a
  // zero length ends the list, and byte 32 holds the name length, with the name starting at byte
  // 33. For lsn 20 the scan covers bytes 40960 to 43007.
  for (size_t pos = size_t(lsn) * 2048, end = pos + 2048; pos < end && iso[pos] != 0; pos += iso[pos]) {
    if (iso[pos + 32] == name.size() && std::memcmp(&iso[pos + 33], name.data(), name.size()) == 0) return &iso[pos];
  }
  return nullptr;
}

// Little-endian 32-bit read; p[3] is widened first so that shifting by 24 cannot overflow a signed
// int.
uint32_t le32At(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

TEST_F(DiscDrive, IsoFoldersThatPointAboveThemselvesHoldNothing) {
  putIso({{"SYSTEM.CNF", "BOOT2 = cdrom0:\\X.ELF;1\n"}, {"A/B/F.TXT", "inner"}, {"A/G.TXT", "g"}});
  std::vector<uint8_t> iso;
  {
    std::ifstream in(root_ + "/cdrom.iso", std::ios::binary);
    iso.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The image must reach past sector 16, which holds the volume descriptor.
  ASSERT_GT(iso.size(), 17u * 2048);
  // The root directory record sits at byte 156 of the primary volume descriptor; bytes 2 to 9 of a
  // record hold its extent in both byte orders, and bytes 10 to 17 hold its length.
  const uint8_t* rootRecord = &iso[16 * 2048 + 156];
  uint8_t* a = findRecord(iso, le32At(rootRecord + 2), "A");
  ASSERT_TRUE(a);
  uint8_t* b = findRecord(iso, le32At(a + 2), "B");
  ASSERT_TRUE(b);
  // B's record now names the root's extent (both byte orders): a cycle.
  std::memcpy(b + 2, rootRecord + 2, 8);
  std::memcpy(b + 10, rootRecord + 10, 8);
  {
    std::ofstream out(root_ + "/cdrom.iso", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(iso.data()), std::streamsize(iso.size()));
  }
  // The patched image is put in through the override, so the drive reads the modified bytes.
  hostSetDiscOverride(root_ + "/cdrom.iso");
  EXPECT_EQ(readAll("cdfs:/A/G.TXT"), "g");
  int fd = fioDopen("cdfs:/A/B");
  ASSERT_GE(fd, 0);
  IoDirent entry;
  int names = 0;
  while (fioDread(fd, &entry) > 0) names += std::strcmp(entry.name, ".") && std::strcmp(entry.name, "..") ? 1 : 0;
  fioDclose(fd);
  EXPECT_EQ(names, 0);
  // A path that would loop through the cycle back into A is not resolved.
  EXPECT_EQ(readAll("cdfs:/A/B/A/G.TXT"), "<-2>");

  // A record that claims a folder of 16 MB past the end of the image reads nothing.
  const uint32_t last = uint32_t(iso.size() / 2048 - 1);
  // The extent is written little-endian in bytes 0 and 1 and big-endian in bytes 6 and 7, using
  // only the low 16 bits of last.
  const uint8_t extent[8] = {uint8_t(last), uint8_t(last >> 8), 0, 0, 0, 0, uint8_t(last >> 8), uint8_t(last)};
  std::memcpy(b + 2, extent, 8);
  // The length field, in both byte orders, claims a folder that runs far past the end of the
  // image.
  std::memcpy(b + 10, "\x00\x00\x00\x01\x01\x00\x00\x00", 8);
  {
    std::ofstream out(root_ + "/cdrom.iso", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(iso.data()), std::streamsize(iso.size()));
  }
  hostSetDiscOverride("none");
  // Taking the disc out and putting it back in makes the drive load the rewritten image.
  hostSetDiscOverride(root_ + "/cdrom.iso");
  fd = fioDopen("cdfs:/A/B");
  names = 0;
  while (fd >= 0 && fioDread(fd, &entry) > 0) ++names;
  if (fd >= 0) fioDclose(fd);
  EXPECT_EQ(names, 0);
  // The broken record leaves its sibling folder A readable.
  EXPECT_EQ(readAll("cdfs:/A/G.TXT"), "g");
}

// After an IOP reset the CDVD module is gone, so cdfsBind and cdfs: fail, yet cdrom0: and the type
// query still work without it.
TEST_F(DiscDrive, TheRomServesCdromAndTheModuleCdfs) {
  writeTree(root_ + "/cdrom", {{"SYSTEM.CNF", "BOOT2 = cdrom0:\\X.ELF;1\n"}, {"X.ELF", "elf"}});
  iopReset();
  EXPECT_LT(cdfsBind(), 0);
  EXPECT_LT(fioOpen("cdfs:/SYSTEM.CNF", FIO_O_RDONLY), 0);
  EXPECT_EQ(readAll("cdrom0:\\SYSTEM.CNF;1"), "BOOT2 = cdrom0:\\X.ELF;1\n");
  EXPECT_EQ(cdGetDiskType(), CDVD_TYPE_PS2CD);
}

}  // namespace
