// Formatting a blank 8 MB card, with and without ECC: every structure the
// format writes, checked in the image's own bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/host/mc/card_format.h"
#include "platform/host/mc/ecc.h"
#include "support/mc_images.h"

using namespace mcfs;

namespace {

// With ECC every page takes 528 bytes (512 data plus a 16-byte spare), so page(p) starts at p*528;
// without ECC it starts at p*512. fat(n) reads 4-byte entries, 128 per page, starting at page 18.
// For example, n=8134 is read from page 18+63=81 at offset 70*4=280.
struct Image {
  std::vector<uint8_t> bytes;
  bool ecc;
  size_t stride() const { return ecc ? 528 : 512; }
  const uint8_t* page(uint32_t p) const { return bytes.data() + p * stride(); }
  const uint8_t* spare(uint32_t p) const { return page(p) + 512; }
  uint32_t fat(uint32_t n) const { return getLe32(page(18 + n / 128) + (n % 128) * 4); }
};

// The parameter is the ECC flag passed to createCardFile.
class McFormat : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST_P(McFormat, WritesTheStandardLayout) {
  const bool ecc = GetParam();
  mctest::TempDir dir;
  std::string path = dir.file("card.ps2");
  ASSERT_EQ(0, createCardFile(path, ecc, kClusters8MB, mctest::fixedTime));
  Image img{mctest::fileBytes(path), ecc};
  // 8192 clusters of 2 pages give 16384 pages: 16384*528=8650752 bytes with spares, and
  // 16384*512=8388608 without.
  ASSERT_EQ(ecc ? 8650752u : 8388608u, img.bytes.size());

  const uint8_t* sb = img.page(0);
  EXPECT_EQ(0, std::memcmp(sb, "Sony PS2 Memory Card Format ", 28));
  EXPECT_EQ(0, std::memcmp(sb + 0x1C, "1.2.0.0\0\0\0\0\0", 12));
  struct Field { int offset, size; uint32_t value; } fields[] = {
      {0x28, 2, 512}, {0x2A, 2, 2}, {0x2C, 2, 16}, {0x2E, 2, 0xFF00}, {0x30, 4, 8192},
      {0x34, 4, 41}, {0x38, 4, 8135}, {0x3C, 4, 0}, {0x40, 4, 1023}, {0x44, 4, 1022},
      {0x50, 4, 8}, {0x54, 4, 0}, {0xCC, 4, 0}, {0xD0, 4, 0xFFFFFFFF}, {0x14C, 4, 0xFFFFFFFF},
  };
  for (auto f : fields)
    EXPECT_EQ(f.value, f.size == 2 ? getLe16(sb + f.offset) : getLe32(sb + f.offset)) << std::hex << f.offset;
  EXPECT_EQ(2, sb[0x150]);
  EXPECT_EQ(0x2B, sb[0x151]);
  // Every byte after the card flags, up to the end of the 512-byte page, must be zero.
  for (int i = 0x152; i < 512; ++i) ASSERT_EQ(0, sb[i]) << i;

  // Indirect FAT, FAT boundaries.
  for (uint32_t i = 0; i < 256; ++i)
    ASSERT_EQ(i < 32 ? 9 + i : 0xFFFFFFFF, getLe32(img.page(16 + i / 128) + (i % 128) * 4)) << i;
  // Only entries 1..8134 hold 0x7FFFFFFF. Entry 0 and all entries from 8135 to 8191 hold
  // 0xFFFFFFFF.
  struct FatCase { uint32_t n, value; } fat[] = {
      {0, 0xFFFFFFFF}, {1, 0x7FFFFFFF}, {8134, 0x7FFFFFFF}, {8135, 0xFFFFFFFF}, {8191, 0xFFFFFFFF}};
  for (auto f : fat) EXPECT_EQ(f.value, img.fat(f.n)) << f.n;

  // Root "." and "..".
  Entry dot, dotdot;
  // With 2 pages per cluster, the 32 indirect entries 9..40 name pages 18..81, the whole FAT. The
  // next cluster, 41, is allocOffset, and its pages 82 and 83 hold root's two entries, which is
  // why "." records cluster 0.
  std::memcpy(dot.raw.data(), img.page(82), 512);
  std::memcpy(dotdot.raw.data(), img.page(83), 512);
  EXPECT_EQ(0x8427, dot.mode());
  EXPECT_EQ(2u, dot.length());
  EXPECT_EQ(0u, dot.cluster());
  EXPECT_EQ(".", dot.name());
  EXPECT_EQ(0, std::memcmp(dot.created(), mctest::kFixedTime, 8));
  EXPECT_EQ(0xA426, dotdot.mode());
  EXPECT_EQ("..", dotdot.name());

  // Backup block 2 (pages 16352-16367) erased, as every page never programmed.
  for (uint32_t p : {16352u, 16367u, 16368u, 100u})
    for (size_t i = 0; i < img.stride(); ++i) ASSERT_EQ(0xFF, img.page(p)[i]) << p;

  if (ecc) {
    // Programmed pages carry valid ECC; the superblock's matches the reference format.
    const uint8_t want[16] = {0x07, 0x34, 0x4B, 0x77, 0x7F, 0x7F, 0x16, 0x50,
                              0x2F, 0x77, 0x7F, 0x7F, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(img.spare(0), want, 16));
    // The checked pages are the superblock, both indirect FAT pages, the first and last FAT pages,
    // and both root entries.
    for (uint32_t p : {0u, 16u, 17u, 18u, 81u, 82u, 83u}) {
      uint8_t spare[16];
      eccSpare(img.page(p), spare);
      EXPECT_EQ(0, std::memcmp(spare, img.spare(p), 16)) << p;
    }
  } else {
    // Without ECC, page 1 is written as zeros, unlike the erased pages checked above.
    for (int i = 0; i < 512; ++i) ASSERT_EQ(0, img.page(1)[i]) << i;
  }

  // A fresh card has one cluster fewer free than allocLimit, here 8000 against 8001.
  auto card = mctest::mountCard(path);
  ASSERT_TRUE(card);
  EXPECT_EQ(8000, card->freeClusters());
  EXPECT_EQ(8001u, card->allocLimit());
}

// The name generator gives the instances the suffixes Ecc and NoEcc.
INSTANTIATE_TEST_SUITE_P(Layouts, McFormat, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ecc" : "NoEcc"; });

// A 16384-cluster card needs 16384/256 = 64 FAT clusters after cluster 9, so allocOffset is
// 9+64=73, just as 8192 clusters give 9+32=41. The mkdir confirms that the larger card also
// accepts writes.
TEST(McFormatSizes, LargerCardsFollowTheSameRules) {
  struct Case { uint32_t clusters, allocOffset, allocEnd, limit; } cases[] = {
      {16384, 73, 16295, 16001},
  };
  for (auto c : cases) {
    mctest::TempDir dir;
    std::string path = dir.file("card.ps2");
    ASSERT_EQ(0, createCardFile(path, true, c.clusters, mctest::fixedTime));
    auto card = mctest::mountCard(path);
    ASSERT_TRUE(card) << c.clusters;
    EXPECT_EQ(c.allocOffset, card->superblock().allocOffset);
    EXPECT_EQ(c.allocEnd, card->superblock().allocEnd);
    EXPECT_EQ(c.limit, card->allocLimit());
    EXPECT_EQ(static_cast<int>(c.limit) - 1, card->freeClusters());
    EXPECT_EQ(0, card->mkdir("/SAVE"));
  }
}
