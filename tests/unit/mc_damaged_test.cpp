// Damaged card images: they fail clearly (no mount, or a negative result) and
// the image file keeps every byte it had.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/host/mc/card.h"
#include "platform/host/mc/ecc.h"
#include "support/mc_images.h"

using namespace mcfs;

namespace {

// First page of relative cluster rel, or its second page with half = 1: pageOf(0) is 82 and
// pageOf(2, 1) is 87.
constexpr uint32_t pageOf(uint32_t rel, uint32_t half = 0) { return (rel + 41) * 2 + half; }

// The same two layouts as the consistency check: with ECC every 512-byte page is followed by 16
// spare bytes in the file.
class McDamaged : public ::testing::TestWithParam<bool> {
 protected:
  bool ecc() const { return GetParam(); }
  size_t stride() const { return ecc() ? 528 : 512; }

  // Changes one page's data in the file and, with ECC, writes a matching spare.
  void patchPage(std::vector<uint8_t>& img, uint32_t page, const std::function<void(uint8_t*)>& edit) {
    uint8_t* d = img.data() + page * stride();
    edit(d);
    if (ecc()) eccSpare(d, d + 512);
  }
  // FAT entry n is a 32-bit little-endian word on page 18 + n / 128 at byte (n % 128) * 4.
  void patchFat(std::vector<uint8_t>& img, uint32_t n, uint32_t value) {
    patchPage(img, 18 + n / 128, [&](uint8_t* d) { putLe32(d + (n % 128) * 4, value); });
  }
  // Edits a page as an Entry and writes the bytes back through patchPage, which keeps the ECC
  // spare matching.
  void patchEntry(std::vector<uint8_t>& img, uint32_t page, const std::function<void(Entry&)>& edit) {
    patchPage(img, page, [&](uint8_t* d) {
      Entry e;
      std::memcpy(e.raw.data(), d, 512);
      edit(e);
      std::memcpy(d, e.raw.data(), 512);
    });
  }

  mctest::TempDir dir_;
};

}  // namespace

// Every case here must keep the card from mounting, give a negative result and leave the file byte
// for byte as it was.
TEST_P(McDamaged, UnreadableImagesDoNotMount) {
  const std::string path = dir_.file("card.ps2");
  ASSERT_TRUE(mctest::newCard(path, ecc()));
  const std::vector<uint8_t> good = mctest::fileBytes(path);
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"truncated", [](auto& img) { img.resize(img.size() - 1000); }},
      {"zero-filled", [](auto& img) { std::fill(img.begin(), img.end(), 0); }},
      {"erased", [](auto& img) { std::fill(img.begin(), img.end(), 0xFF); }},
      {"empty", [](auto& img) { img.clear(); }},
      {"bad magic", [&](auto& img) { patchPage(img, 0, [](uint8_t* d) { d[3] = 'X'; }); }},
      {"version 1.0", [&](auto& img) { patchPage(img, 0, [](uint8_t* d) { d[0x1E] = '0'; }); }},
      {"alloc_end past the card", [&](auto& img) { patchPage(img, 0, [](uint8_t* d) { putLe32(d + 0x38, 9000); }); }},
      {"FAT inside the data area", [&](auto& img) {
         // Sets the second 32-bit word of page 16 to 100, which the case name places inside the
         // data area.
         patchPage(img, 16, [](uint8_t* d) { putLe32(d + 4, 100); });
       }},
      {"indirect FAT out of range", [&](auto& img) { patchPage(img, 0, [](uint8_t* d) { putLe32(d + 0x50, 70000); }); }},
      {"root chain loops", [&](auto& img) {
         // Links cluster 0 to itself and gives the root six entries, three clusters at two entries
         // per cluster, so walking its chain loops.
         patchFat(img, 0, 0x80000000);
         patchEntry(img, pageOf(0), [](Entry& e) { e.setLength(6); });
       }},
      {"root longer than its chain", [&](auto& img) { patchEntry(img, pageOf(0), [](Entry& e) { e.setLength(5); }); }},
      {"root entry gone", [&](auto& img) { patchEntry(img, pageOf(0), [](Entry& e) { e.setMode(0); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    c.damage(bad);
    mctest::writeBytes(path, bad);
    // r starts at 0, so the negative check below proves mountCard stored a result.
    int r = 0;
    EXPECT_FALSE(mctest::mountCard(path, false, &r));
    EXPECT_LT(r, 0);
    EXPECT_TRUE(mctest::fileBytes(path) == bad);
  }
  if (ecc()) {
    // A superblock with two flipped bits in one chunk cannot be trusted.
    std::vector<uint8_t> bad = good;
    // Byte 40 lies in page 0, the superblock; 0x03 flips two bits in one byte.
    bad[40] ^= 0x03;
    mctest::writeBytes(path, bad);
    EXPECT_FALSE(mctest::mountCard(path));
    EXPECT_TRUE(mctest::fileBytes(path) == bad);
    // One flipped bit is repaired when reading (and not written back).
    bad = good;
    // A single flipped bit is within what ECC corrects, so the mount works from the corrected
    // copy.
    bad[40] ^= 0x01;
    mctest::writeBytes(path, bad);
    EXPECT_TRUE(mctest::mountCard(path));
    EXPECT_TRUE(mctest::fileBytes(path) == bad);
  }
}

// Here the damage lies below the root, so the card mounts; each operation that touches the bad
// chain or folder must fail with an error and write nothing.
TEST_P(McDamaged, CorruptChainsAndFoldersFailWithoutWriting) {
  const std::string path = dir_.file("card.ps2");
  uint32_t fFirst, gPage, savePage;
  {
    auto card = mctest::newCard(path, ecc());
    ASSERT_TRUE(card);
    ASSERT_EQ(0, card->mkdir("/SAVE"));
    ASSERT_EQ(3072, mctest::writeFile(*card, "/SAVE/f", mctest::pattern(3072, 1)));
    ASSERT_EQ(10, mctest::writeFile(*card, "/SAVE/g", mctest::pattern(10, 2)));
    Entry f;
    ASSERT_EQ(0, card->stat("/SAVE/f", &f));
    fFirst = f.cluster();
    savePage = pageOf(1);                       // root slot 2
    // pageOf(2, 1) is 87, so gPage is 89, the second page of relative cluster 3.
    gPage = pageOf(2, 1) + 2;                   // SAVE's slot 3: its chain 2 -> next cluster
  }
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    std::function<void(Card&)> attempt;
  } cases[] = {
      {"file chain loops",
       [&](auto& img) { patchFat(img, fFirst + 2, 0x80000000 | fFirst); },
       [](Card& c) {
         // Removing must walk f's chain and reports FIO_EIO; opening it still works, but
         // truncating it walks the chain and fails the same way.
         EXPECT_EQ(FIO_EIO, c.removeFile("/SAVE/f"));
         std::shared_ptr<OpenNode> n;
         ASSERT_EQ(0, c.open("/SAVE/f", FIO_O_RDWR, &n));
         EXPECT_EQ(FIO_EIO, c.truncate(*n, 100));
         c.close(*n);
         // SAVE still holds f and g, so it is refused as not empty.
         EXPECT_EQ(FIO_ENOTEMPTY, c.removeDir("/SAVE"));
       }},
      {"chain links a free cluster",
       [&](auto& img) { patchFat(img, fFirst + 1, 0x80000000 | 7000); },
       [](Card& c) {
         std::shared_ptr<OpenNode> n;
         // With a link into a free cluster, opening the file already fails.
         EXPECT_EQ(FIO_EIO, c.open("/SAVE/f", FIO_O_RDONLY, &n));
         EXPECT_EQ(FIO_EIO, c.removeFile("/SAVE/f"));
       }},
      {"cluster out of range",
       [&](auto& img) { patchEntry(img, gPage, [](Entry& e) { e.setCluster(50000); }); },
       [](Card& c) {
         std::shared_ptr<OpenNode> n;
         EXPECT_EQ(FIO_EIO, c.open("/SAVE/g", FIO_O_RDONLY, &n));
         EXPECT_EQ(FIO_EIO, c.removeFile("/SAVE/g"));
       }},
      {"folder longer than its clusters",
       [&](auto& img) { patchEntry(img, savePage, [](Entry& e) { e.setLength(40); }); },
       [](Card& c) {
         // A length of 40 entries needs 20 clusters that SAVE's chain does not have, so listing,
         // creating in and removing the folder all fail.
         std::vector<Listed> list;
         EXPECT_EQ(FIO_EIO, c.listDir("/SAVE", &list));
         EXPECT_EQ(FIO_EIO, c.mkdir("/SAVE/x"));
         std::shared_ptr<OpenNode> n;
         EXPECT_EQ(FIO_EIO, c.open("/SAVE/new", FIO_O_WRONLY | FIO_O_CREAT, &n));
         EXPECT_EQ(FIO_EIO, c.removeEntry("/SAVE"));
       }},
      {"folder chain is the root's",
       [&](auto& img) { patchEntry(img, savePage, [](Entry& e) { e.setCluster(0); }); },
       [](Card& c) {
         // It closes a cycle: it lists as empty and nothing is changed through it.
         std::vector<Listed> list;
         ASSERT_EQ(0, c.listDir("/SAVE", &list));
         ASSERT_EQ(2u, list.size());
         EXPECT_EQ(".", list[0].entry.name());
         EXPECT_EQ("..", list[1].entry.name());
         Entry e;
         // Lookups through the cycle do not reach the root's own SAVE entry.
         EXPECT_EQ(FIO_ENOENT, c.stat("/SAVE/SAVE", &e));
         EXPECT_EQ(FIO_EIO, c.mkdir("/SAVE/x"));
         std::shared_ptr<OpenNode> n;
         EXPECT_EQ(FIO_EIO, c.open("/SAVE/new", FIO_O_WRONLY | FIO_O_CREAT, &n));
         EXPECT_EQ(FIO_EIO, c.removeEntry("/SAVE"));
         EXPECT_EQ(FIO_ENOENT, c.removeEntry("/SAVE/SAVE"));
       }},
  };
  // Read after the card above is gone, so every case starts from the image the card left on disk.
  const std::vector<uint8_t> good = mctest::fileBytes(path);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    c.damage(bad);
    mctest::writeBytes(path, bad);
    auto card = mctest::mountCard(path);
    ASSERT_TRUE(card);
    c.attempt(*card);
    // Attempts that fail must not have written anything to the file.
    EXPECT_TRUE(mctest::fileBytes(path) == bad);
  }
}

// Runs every McDamaged test with and without ECC.
INSTANTIATE_TEST_SUITE_P(Layouts, McDamaged, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ecc" : "NoEcc"; });
