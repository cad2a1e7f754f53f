// A new PFS file system, as partition creation and the disk format lay it
// down, against the format's description and worked example.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/fileio.h"
#include "platform/hdd.h"
#include "platform/host/hdd/pfs/layout.h"
#include "support/devices_support.h"
#include "support/pfs_support.h"

namespace {

// Uses EXPECT instead of ASSERT because gtest's ASSERT macros compile only in functions returning
// void. A driver failure is still reported.
std::string loadHdd() {
  std::string root = devicesOpenRoot("pfs");
  for (const char* d : {"PS2DEV9", "PS2ATAD", "PS2HDD", "PS2FS"}) EXPECT_GE(devicesLoadDriver(d), 0);
  return root;
}

// Bytes past the end of the file stay zero, since the vector starts zero-filled.
std::vector<uint8_t> bytesAt(const std::string& path, uint64_t offset, size_t n) {
  std::vector<uint8_t> out(n);
  std::ifstream f(path, std::ios::binary);
  f.seekg(static_cast<std::streamoff>(offset));
  f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
  return out;
}

// Each int is narrowed to one byte, so the tables below can be written as plain literals.
std::vector<uint8_t> hex(std::initializer_list<int> v) { return std::vector<uint8_t>(v.begin(), v.end()); }

}  // namespace

TEST(PfsLayout, BitmapSizesFollowTheDriversFormula) {
  struct Case {
    uint32_t zones, sectors, zonesOfBitmap;
  } cases[] = {{16384, 4, 1}, {32768, 8, 1}, {65536, 16, 1}, {131072, 32, 2}, {262144, 64, 4}, {4194304, 1024, 64},
               {1024, 128, 8}};  // an 8 MB piece: the remainder is added, not rounded
  for (const Case& c : cases) {
    EXPECT_EQ(pfs::bitmapSectors(c.zones), c.sectors) << c.zones;
    EXPECT_EQ(pfs::bitmapZones(c.zones, 16), c.zonesOfBitmap) << c.zones;
  }
}

TEST(PfsLayout, NewFileSystemsMatchTheFormatsDescription) {
  std::string root = loadHdd();
  std::string img = root + "/hdd0.img";
  // Sizes are in megabytes, and the call returns the size it made.
  ASSERT_EQ(hddMakeFilesystem(256, "TEST", 515), 256);
  ASSERT_EQ(hddMakeFilesystem(384, "BIG", 515), 384);

  // TEST at LBA 0x400000 as in the worked example: super block and its backup.
  const uint64_t base = 0x400000ull * 512;
  auto super = hex({0x00, 0x53, 0x46, 0x50, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00, 0x00, 0x00,
                    0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00,
                    0x00, 0x00, 0x10, 0x00, 0x12, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00});
  // The super block sits 0x2000 sectors into the partition, which is zone 512 at 16 sectors per
  // zone. An identical copy sits in the next sector.
  EXPECT_EQ(bytesAt(img, base + 0x2000 * 512, 40), super);
  EXPECT_EQ(bytesAt(img, base + 0x2001 * 512, 40), super);
  // The journal header (zone 514), empty.
  auto log = bytesAt(img, base + 0x2020 * 512, 1024);
  // 0x2020 sectors is zone 514. Past its eight header bytes, all 1016 remaining bytes of the 1024
  // are zero.
  EXPECT_EQ(std::vector<uint8_t>(log.begin(), log.begin() + 8), hex({0x4C, 0x53, 0x46, 0x50, 0, 0, 0, 0}));
  EXPECT_EQ(std::count(log.begin() + 8, log.end(), 0), 1016);
  // The bitmap (zone 513): the first 532 zones in use.
  auto bits = bytesAt(img, base + 0x2010 * 512, 4096);
  // 0x2010 sectors is zone 513. Its 4096 bytes hold 32768 bits, one per zone of the 256 MB
  // partition (32768 × 8192 bytes). Zone z is bit z % 8 of byte z / 8, and zones 0 to 531 must be
  // set.
  for (uint32_t z = 0; z < 32768; z++) ASSERT_EQ((bits[z / 8] >> (z % 8)) & 1, z < 532 ? 1 : 0) << z;
  // The root inode (zone 530) and its first record (zone 531).
  auto inode = bytesAt(img, 0x80424000ull, 1024);
  // The stored checksum in the first four bytes must match what blockChecksum computes over the
  // block.
  EXPECT_EQ(getLe32(inode.data()), pfs::blockChecksum(inode.data()));
  EXPECT_EQ(std::vector<uint8_t>(inode.begin() + 4, inode.begin() + 0x30),
            hex({0x44, 0x47, 0x45, 0x53, 0x12, 0x02, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x02,
                 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x02, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(std::vector<uint8_t>(inode.begin() + 0x30, inode.begin() + 0x38), hex({0x13, 0x02, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(std::vector<uint8_t>(inode.begin() + 0x3B8, inode.begin() + 0x3C0), hex({0xff, 0x11, 0xa0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(inode.begin() + 0x3D8, inode.begin() + 0x3F0),
            hex({0, 2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  // 0x2130 sectors is 531 × 16, the zone right after the root inode.
  auto record = bytesAt(img, base + 0x2130 * 512, 24);
  EXPECT_EQ(record, hex({0x12, 0x02, 0, 0, 0, 1, 0x0c, 0x10, 0x2e, 0, 0, 0, 0x12, 0x02, 0, 0, 0, 2, 0xf4, 0x11,
                         0x2e, 0x2e, 0, 0}));
  // BIG's sub-partition keeps its bitmap at its zone 1 with zones 0-1 in use.
  auto sub = bytesAt(img, (0x500000ull + 16) * 512, 4);  // main at 0x480000, sub after it
  // The byte 0x03 sets bits 0 and 1, the sub-partition's zones 0 and 1.
  EXPECT_EQ(sub, hex({0x03, 0, 0, 0}));

  // TEST's 32236 is 32768 zones minus the 532 in use. BIG adds 16382, which is the 16384 zones of
  // its 128 MB sub-partition minus zones 0 and 1.
  struct Free {
    const char* id;
    uint64_t zones;
  } expected[] = {{"__net", 15852}, {"__system", 32236}, {"__sysconf", 65004}, {"__common", 130539},
                  {"TEST", 32236},  {"BIG", 32236 + 16382}};
  for (const Free& f : expected) {
    int r = 0;
    // The partitions are opened straight from the image file, and r receives the error code if the
    // open fails.
    auto fs = pfsOpen(img, f.id, false, &r);
    ASSERT_TRUE(fs) << f.id << " " << r;
    EXPECT_EQ(fs->freeZones(), f.zones) << f.id;
    EXPECT_EQ(pfsCheck(img, f.id), std::vector<std::string>{}) << f.id;
  }
  ASSERT_EQ(fioMount("pfs0:", "hdd0:BIG", 0), 0);
  EXPECT_EQ(fioDevctl("pfs0:", 0x5001, nullptr, 0, nullptr, 0), 8192);
  // Once mounted through the file I/O service, the 0x5002 count must equal what freeZones gave for
  // BIG when read from the image.
  EXPECT_EQ(fioDevctl("pfs0:", 0x5002, nullptr, 0, nullptr, 0), 32236 + 16382);
  EXPECT_EQ(fioUmount("pfs0:"), 0);
}

TEST(PfsLayout, OneChangedByteInAnInodeIsNoticed) {
  std::string root = loadHdd();
  std::string img = root + "/hdd0.img";
  ASSERT_EQ(hddMakeFilesystem(128, "TEST", 515), 128);
  // This is zone 530, the root inode, at 16 sectors per zone from the partition start at LBA
  // 0x400000.
  const uint64_t inode = (0x400000ull + 530 * 16) * 512;
  std::string before = imageDigest(img);
  // Offset 0 lies in the stored checksum itself and 0x3FF is the block's last byte. A flip at
  // either end, or in between, must make the open fail.
  for (uint64_t off : {0ull, 4ull, 0x28ull, 0x3B8ull, 0x3D8ull, 0x3FFull}) {
    std::fstream f(img, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(inode + off));
    char c;
    f.get(c);
    f.seekp(static_cast<std::streamoff>(inode + off));
    f.put(static_cast<char>(c ^ 0x10));
    // Closing flushes the flipped byte to the file before imageDigest and pfsOpen read it.
    f.close();
    std::string damaged = imageDigest(img);
    int r = 0;
    EXPECT_FALSE(pfsOpen(img, "TEST", true, &r)) << off;
    EXPECT_EQ(r, FIO_EIO) << off;
    // The failed open must leave the damaged image byte-for-byte as it was.
    EXPECT_EQ(imageDigest(img), damaged) << off;
    // g closes at the end of each pass, so the byte is restored before the next offset is flipped.
    std::fstream g(img, std::ios::in | std::ios::out | std::ios::binary);
    g.seekp(static_cast<std::streamoff>(inode + off));
    g.put(c);
  }
  // After all six restores the image matches its first digest, and it opens again.
  EXPECT_EQ(imageDigest(img), before);
  EXPECT_TRUE(pfsOpen(img, "TEST", true));
}
