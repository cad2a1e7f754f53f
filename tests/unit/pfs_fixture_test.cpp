// The disk image written by a PC tool that runs the console's own PFS driver
// code: every file lists with its size and reads back byte-exact, and what
// Varrow writes into it and deletes again leaves it consistent.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/fileio.h"
#include "platform/hdd.h"
#include "support/devices_support.h"
#include "support/pfs_support.h"

namespace {

// The packed fixture image lives under the shared folder that the build names in
// VARROW_SHARED_DIR. When the archive is missing, the test skips instead of failing.
std::string fixtureArchive() { return std::string(VARROW_SHARED_DIR) + "/fixtures/pfs-8g.img.tgz"; }

// Builds the content expected in both BIG.BIN files. The length 3145745 is 384 × 8192 + 17, so the
// data ends 17 bytes into a further zone. The i / 4096 term adds one more for each 4096-byte
// block, so blocks at different offsets hold different bytes.
std::string bigBin() {
  std::string s(3145745, '\0');
  for (size_t i = 0; i < s.size(); i++) s[i] = static_cast<char>((i * 31 + i / 4096) % 253);
  return s;
}

// Each byte is (i * mul) % mod. ZONE.BIN uses 7 and 251, and ZONE1.BIN uses 13 and 251.
std::string pattern(size_t n, int mul, int mod) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; i++) s[i] = static_cast<char>((i * mul) % mod);
  return s;
}

// Every file below a folder: path -> size as listed.
void listTree(const std::string& dir, std::map<std::string, uint64_t>* out, int depth = 0) {
  // The depth limit ends the walk at 8 levels. A failed ASSERT here returns only from this helper,
  // and the test then reports the map that was collected so far.
  ASSERT_LT(depth, 8);
  int fd = fioDopen(dir.c_str());
  ASSERT_GE(fd, 0) << dir;
  IoDirent e;
  // Subfolders are only collected while reading. They are walked after fioDclose, so only one
  // directory descriptor is open at any time. Keys are full paths such as
  // "pfs0:/DIR/SUB/NOTE.TXT", because dir always ends in "/".
  std::vector<std::string> folders;
  while (fioDread(fd, &e) > 0) {
    std::string name = e.name;
    if (name == "." || name == "..") continue;
    // Only the file branch records a size. It joins hisize as the upper 32 bits with size as the
    // lower 32 bits.
    if ((e.stat.mode & FIO_S_IFMT) == FIO_S_IFDIR) folders.push_back(name);
    else (*out)[dir + name] = (uint64_t(e.stat.hisize) << 32) | e.stat.size;
  }
  fioDclose(fd);
  for (const std::string& f : folders) listTree(dir + f + "/", out, depth + 1);
}

std::string readAll(const std::string& path) {
  int fd = fioOpen(path.c_str(), FIO_O_RDONLY);
  // A failed open comes back as "<code>", for example "<-2>". That string differs from every
  // expected content, including the empty one, so the failure shows up in the assertion text.
  if (fd < 0) return "<" + std::to_string(fd) + ">";
  std::string out;
  std::vector<char> buf(1 << 16);
  int n;
  while ((n = fioRead(fd, buf.data(), static_cast<int>(buf.size()))) > 0) out.append(buf.data(), static_cast<size_t>(n));
  fioClose(fd);
  return out;
}

}  // namespace

TEST(PfsFixture, FilesOfAPeerToolsImageReadBackAndStayConsistent) {
  struct stat st;
  if (::stat(fixtureArchive().c_str(), &st) != 0) GTEST_SKIP() << "../shared/fixtures absent: " << fixtureArchive();
  std::string root = devicesOpenRoot("pfsfix");
  const std::string img = root + "/hdd0.img";
  // The archive unpacks sparse into the device root. The rename gives the image the name hdd0.img
  // that the disk driver opens.
  ASSERT_TRUE(unpackSparse(fixtureArchive(), root));
  ASSERT_EQ(std::rename((root + "/pfs-8g.img").c_str(), img.c_str()), 0);
  // The four drivers load in this order, and each must succeed before any partition is touched.
  for (const char* d : {"PS2DEV9", "PS2ATAD", "PS2HDD", "PS2FS"}) ASSERT_GE(devicesLoadDriver(d), 0);

  // pfsCheck returns a list of problems, where empty means consistent. All six partitions are
  // checked before anything is mounted or written.
  for (const char* p : {"__net", "__system", "__sysconf", "__common", "+FIXTURE", "+TWOPIECE"})
    EXPECT_EQ(pfsCheck(img, p), std::vector<std::string>{}) << p;

  ASSERT_EQ(fioMount("pfs0:", "hdd0:+FIXTURE", 0), 0);
  ASSERT_EQ(fioMount("pfs1:", "hdd0:+TWOPIECE", 1), 0);
  std::map<std::string, uint64_t> files;
  listTree("pfs0:/", &files);
  listTree("pfs1:/", &files);
  const std::map<std::string, uint64_t> expected = {
      {"pfs0:/EMPTY.BIN", 0},        {"pfs0:/ONE.BIN", 1},           {"pfs0:/ZONE.BIN", 8192},
      {"pfs0:/ZONE1.BIN", 8193},     {"pfs0:/BIG.BIN", 3145745},     {"pfs0:/DIR/SUB/NOTE.TXT", 37},
      {"pfs1:/BIG.BIN", 3145745}};
  // Only files become keys, so DIR and DIR/SUB appear only through NOTE.TXT's path. The second
  // partition holds just its own copy of BIG.BIN.
  EXPECT_EQ(files, expected);
  EXPECT_EQ(readAll("pfs0:/EMPTY.BIN"), "");
  EXPECT_EQ(readAll("pfs0:/ONE.BIN"), "A");
  EXPECT_EQ(readAll("pfs0:/ZONE.BIN"), pattern(8192, 7, 251));
  EXPECT_EQ(readAll("pfs0:/ZONE1.BIN"), pattern(8193, 13, 251));
  EXPECT_EQ(readAll("pfs0:/DIR/SUB/NOTE.TXT"), "hello from a peer tool\r\nsecond line\r\n");
  const std::string big = bigBin();
  // Using == instead of EXPECT_EQ keeps gtest from printing two 3 MB strings when they differ.
  EXPECT_TRUE(readAll("pfs0:/BIG.BIN") == big);
  EXPECT_TRUE(readAll("pfs1:/BIG.BIN") == big);

  // A file written and removed again: consistent, the same free zones.
  const int free0 = fioDevctl("pfs0:", 0x5002, nullptr, 0, nullptr, 0);
  // free0 is the free-zone count that the 0x5002 request returns before anything is written.
  ASSERT_GT(free0, 0);
  ASSERT_EQ(fioMkdir("pfs0:/DIR/NEW"), 0);
  int fd = fioOpen("pfs0:/DIR/NEW/WRITTEN.BIN", FIO_O_WRONLY | FIO_O_CREAT);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fioWrite(fd, big.data(), 100000), 100000);
  fioClose(fd);
  // The drop is 16 zones. Two are for the new folder, one is the file's inode, and 13 hold the
  // data, because 100000 bytes need ceil(100000 / 8192) = 13 zones (12 × 8192 = 98304).
  EXPECT_EQ(fioDevctl("pfs0:", 0x5002, nullptr, 0, nullptr, 0), free0 - 2 - 1 - 13);
  EXPECT_EQ(readAll("pfs0:/DIR/NEW/WRITTEN.BIN"), big.substr(0, 100000));
  EXPECT_EQ(pfsCheck(img, "+FIXTURE"), std::vector<std::string>{});
  EXPECT_EQ(fioRemove("pfs0:/DIR/NEW/WRITTEN.BIN"), 0);
  EXPECT_EQ(fioRmdir("pfs0:/DIR/NEW"), 0);
  // Removing the file and then the folder returns all 16 zones.
  EXPECT_EQ(fioDevctl("pfs0:", 0x5002, nullptr, 0, nullptr, 0), free0);
  EXPECT_EQ(pfsCheck(img, "+FIXTURE"), std::vector<std::string>{});
  // The write and removal must not have disturbed existing data, so BIG.BIN is read back again
  // before unmounting.
  EXPECT_EQ(readAll("pfs0:/BIG.BIN") == big, true);
  EXPECT_EQ(fioUmount("pfs0:"), 0);
  EXPECT_EQ(fioUmount("pfs1:"), 0);
}
