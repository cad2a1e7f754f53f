// ECC of card pages: known answers, repair of single flipped bits, detection of double ones.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/host/mc/ecc.h"
#include "support/mc_images.h"

using namespace mcfs;

namespace {

// Returns an all-zero 128-byte chunk with one byte set to value; a negative index sets nothing,
// which gives the all-zero "zeros" case.
std::array<uint8_t, 128> chunkWith(int index, uint8_t value) {
  std::array<uint8_t, 128> c{};
  if (index >= 0) c[index] = value;
  return c;
}

}  // namespace

// eccChunk turns one 128-byte chunk into three code bytes. The all-zero, all-0xFF and counting
// chunks all expect the same three bytes, while a single set bit (d[0]=1 or d[5]=0x80) changes
// them, so these answers pin down how a bit's position enters the code.
TEST(McEcc, ChunkKnownAnswers) {
  std::array<uint8_t, 128> ones, counting;
  ones.fill(0xFF);
  for (int i = 0; i < 128; ++i) counting[i] = static_cast<uint8_t>(i);
  struct Case {
    const char* what;
    std::array<uint8_t, 128> chunk;
    uint8_t want[3];
  } cases[] = {
      {"zeros", chunkWith(-1, 0), {0x77, 0x7F, 0x7F}},
      {"ones", ones, {0x77, 0x7F, 0x7F}},
      {"0..127", counting, {0x77, 0x7F, 0x7F}},
      {"d[0]=1", chunkWith(0, 0x01), {0x70, 0x00, 0x7F}},
      {"d[5]=0x80", chunkWith(5, 0x80), {0x07, 0x05, 0x7A}},
  };
  for (const auto& c : cases) {
    uint8_t got[3];
    eccChunk(c.chunk.data(), got);
    EXPECT_EQ(0, std::memcmp(got, c.want, 3)) << c.what;
  }
}

// The page is filled with i*7+3 so its bytes are not uniform. eccSpare writes the 16-byte spare
// for all four 128-byte chunks, and eccFixPage repairs the data in place, which is why each
// damaged copy must again equal the page.
TEST(McEcc, RepairsOneDataBitAndReportsTwo) {
  std::array<uint8_t, 512> page = {};
  for (int i = 0; i < 512; ++i) page[i] = static_cast<uint8_t>(i * 7 + 3);
  uint8_t spare[16];
  eccSpare(page.data(), spare);
  EXPECT_EQ(EccCheck::Good, eccFixPage(page.data(), spare));

  // The flips hit both ends of the first chunk (0, 127), the start of the second (128), a middle
  // byte and the last byte, so every chunk boundary is crossed.
  struct Flip { int byte, bit; } flips[] = {{0, 0}, {127, 7}, {128, 3}, {300, 5}, {511, 1}};
  for (auto f : flips) {
    auto damaged = page;
    damaged[f.byte] ^= static_cast<uint8_t>(1 << f.bit);
    EXPECT_EQ(EccCheck::Corrected, eccFixPage(damaged.data(), spare)) << f.byte << "/" << f.bit;
    EXPECT_EQ(page, damaged) << f.byte << "/" << f.bit;
  }
  // A flipped code bit leaves the data alone.
  for (int k : {0, 1, 2, 4, 11}) {
    uint8_t badSpare[16];
    std::memcpy(badSpare, spare, 16);
    // For k=0 this flips bit 4 of the code byte; for k=1, 2, 4 and 11 it flips bit 1. A repaired
    // code byte must leave the data untouched.
    badSpare[k] ^= k % 3 == 0 ? 0x10 : 0x02;
    auto copy = page;
    EXPECT_EQ(EccCheck::Corrected, eccFixPage(copy.data(), badSpare)) << k;
    EXPECT_EQ(page, copy) << k;
  }
  // Two flipped bits in one chunk cannot be repaired.
  auto twice = page;
  // Bytes 10 and 20 both lie in chunk 0 (bytes 0..127), so the two errors meet in the same three
  // code bytes.
  twice[10] ^= 0x01;
  twice[20] ^= 0x04;
  EXPECT_EQ(EccCheck::Bad, eccFixPage(twice.data(), spare));
}

TEST(McEcc, ErasedPagePasses) {
  std::array<uint8_t, 512> page;
  page.fill(0xFF);
  uint8_t spare[16];
  std::memset(spare, 0xFF, 16);
  // An all-0xFF spare makes eccFixPage answer Good without comparing codes.
  EXPECT_EQ(EccCheck::Good, eccFixPage(page.data(), spare));
  // The skip applies to any page marked erased, whatever its data.
  page[3] = 0;
  EXPECT_EQ(EccCheck::Good, eccFixPage(page.data(), spare));
}

// The fixture may be missing, so the test skips instead of failing. 528 bytes is the first page's
// 512 data bytes plus its 16 spare bytes. The spare computed from the data must equal both the
// expected bytes and the spare stored at offset 512.
TEST(McEcc, RealCardSuperblockSpare) {
  std::string path = mctest::fixturePath("mc01.ps2");
  if (path.empty()) GTEST_SKIP() << "../shared/fixtures absent: mc01.ps2 not found";
  auto bytes = mctest::fileBytes(path);
  ASSERT_GE(bytes.size(), 528u);
  const uint8_t want[16] = {0x07, 0x34, 0x4B, 0x77, 0x7F, 0x7F, 0x25, 0x71,
                            0x0E, 0x77, 0x7F, 0x7F, 0x00, 0x00, 0x00, 0x00};
  uint8_t spare[16];
  eccSpare(bytes.data(), spare);
  EXPECT_EQ(0, std::memcmp(spare, want, 16));
  EXPECT_EQ(0, std::memcmp(bytes.data() + 512, want, 16));
}
