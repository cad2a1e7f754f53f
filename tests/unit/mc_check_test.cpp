// The card consistency check: sound cards pass (fresh, after changes, the real
// fixture card), and every kind of damage in the table is found and named, on
// images that loop as well, without writing anything.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/host/mc/card.h"
#include "platform/host/mc/card_check.h"
#include "platform/host/mc/ecc.h"
#include "support/mc_check.h"
#include "support/mc_images.h"

using namespace mcfs;

namespace {

// Each test runs once per layout: the parameter says whether the image stores ECC spare bytes, so
// a page takes 528 bytes in the file with ECC and 512 without, and every offset below goes through
// stride().
class McCheck : public ::testing::TestWithParam<bool> {
 protected:
  bool ecc() const { return GetParam(); }
  size_t stride() const { return ecc() ? 528 : 512; }

  // Edits the 512 data bytes of one page in an in-memory image copy, then, with ECC, recomputes
  // that page's spare from the new data so the checker sees a deliberate change rather than a read
  // error.
  void patchPage(std::vector<uint8_t>& img, uint32_t page, const std::function<void(uint8_t*)>& edit) {
    uint8_t* d = img.data() + page * stride();
    edit(d);
    if (ecc()) eccSpare(d, d + 512);
  }
  // FAT entries are 32-bit little-endian, 128 to a 512-byte page, from page 18 on: entry 300, for
  // example, sits on page 18 + 2 = 20 at byte (300 % 128) * 4 = 176.
  void patchFat(std::vector<uint8_t>& img, uint32_t n, uint32_t value) {
    patchPage(img, 18 + n / 128, [&](uint8_t* d) { putLe32(d + (n % 128) * 4, value); });
  }
  // The page of the only existing entry called name (or of its "." / ".." at slot).
  uint32_t entryPage(const std::vector<uint8_t>& img, const char* name) {
    // Entries are whole pages, so every page from 82, the first page of relative cluster 0, is
    // read as a possible entry: an exists bit in the 16-bit mode word at offset 0 and a name of up
    // to 32 bytes at 0x40; the first match wins.
    for (uint32_t p = 82; p < img.size() / stride(); ++p) {
      const uint8_t* d = img.data() + p * stride();
      if ((getLe16(d) & MODE_EXISTS) && std::strncmp(reinterpret_cast<const char*>(d + 0x40), name, 32) == 0)
        return p;
    }
    // No match fails the test but still returns page 0, so the caller's patches land on the
    // superblock and the later expectations fail loudly.
    ADD_FAILURE() << "no entry " << name;
    return 0;
  }
  // Copies the page into an Entry so the edit can use its setters, then copies the bytes back;
  // going through patchPage keeps the ECC spare matching.
  void patchEntry(std::vector<uint8_t>& img, uint32_t page, const std::function<void(Entry&)>& edit) {
    patchPage(img, page, [&](uint8_t* d) {
      Entry e;
      std::memcpy(e.raw.data(), d, 512);
      edit(e);
      std::memcpy(d, e.raw.data(), 512);
    });
  }

  // gtest builds a new fixture for each test, so each test has its own temporary directory for its
  // image.
  mctest::TempDir dir_;
};

}  // namespace

TEST_P(McCheck, SoundCardsPass) {
  const std::string path = dir_.file("card.ps2");
  {
    auto card = mctest::newCard(path, ecc());
    ASSERT_TRUE(card);
  }
  CardCheck fresh = checkCardFile(path);
  EXPECT_TRUE(fresh.ok()) << fresh.text();
  // A fresh card has 8000 free clusters and the root as its only folder.
  EXPECT_EQ(8000u, fresh.freeClusters);
  EXPECT_EQ(1u, fresh.folders);
  {
    auto card = mctest::mountCard(path);
    ASSERT_TRUE(card);
    ASSERT_EQ(0, card->mkdir("/A"));
    ASSERT_EQ(0, card->mkdir("/A/B"));
    ASSERT_EQ(0, card->mkdir("/C"));
    // Writes files of 0, 1500, 3000, 4500 and 6000 bytes, so f0 is an empty file with no data.
    for (int i = 0; i < 5; ++i) {
      std::string name = "/A/f" + std::to_string(i);
      ASSERT_EQ(1500 * i, mctest::writeFile(*card, name, mctest::pattern(1500 * i, i)));
    }
    ASSERT_EQ(4096, mctest::writeFile(*card, "/A/B/deep", mctest::pattern(4096, 9)));
    ASSERT_EQ(0, card->removeFile("/A/f2"));
    ASSERT_EQ(0, card->rename("/A/f3", "/A/g3"));
    ASSERT_EQ(0, card->removeDir("/C"));
    ASSERT_EQ(700, mctest::writeFile(*card, "/A/f1", mctest::pattern(700, 3)));  // rewritten shorter
    // After the removals and the rename there are five files (f0, f1, g3, f4, deep) and three
    // folders (the root, A and B); the check runs while the card is still mounted, and its free
    // count must equal the mounted card's own count.
    CardCheck check = checkCardFile(path);
    EXPECT_TRUE(check.ok()) << check.text();
    EXPECT_EQ(3u, check.folders);
    EXPECT_EQ(5u, check.files);
    EXPECT_EQ(static_cast<uint32_t>(card->freeClusters()), check.freeClusters);
  }
  EXPECT_TRUE(mctest::cardConsistent(path));
}

// With 1024-byte clusters the 3072-byte file f takes three clusters; the cases assume they are
// fFirst, fFirst + 1 and fFirst + 2 in that order, so its FAT links can be damaged directly.
TEST_P(McCheck, FindsEachDamage) {
  const std::string path = dir_.file("card.ps2");
  uint32_t fFirst = 0, saveFirst = 0;
  {
    auto card = mctest::newCard(path, ecc());
    ASSERT_TRUE(card);
    ASSERT_EQ(0, card->mkdir("/SAVE"));
    ASSERT_EQ(0, card->mkdir("/SAVE/SUB"));
    ASSERT_EQ(3072, mctest::writeFile(*card, "/SAVE/f", mctest::pattern(3072, 1)));
    ASSERT_EQ(10, mctest::writeFile(*card, "/SAVE/g", mctest::pattern(10, 2)));
    Entry e;
    ASSERT_EQ(0, card->stat("/SAVE/f", &e));
    fFirst = e.cluster();
    ASSERT_EQ(0, card->stat("/SAVE", &e));
    saveFirst = e.cluster();
  }
  const std::vector<uint8_t> good = mctest::fileBytes(path);
  // The undamaged image must pass first, or a later failure would say nothing about the damage.
  ASSERT_TRUE(checkCardFile(path).ok()) << checkCardFile(path).text();
  const uint32_t savePage = entryPage(good, "SAVE"), subPage = entryPage(good, "SUB");
  const uint32_t gPage = entryPage(good, "g");
  // SAVE's own "." and ".." are the first two pages of its first cluster.
  const uint32_t saveDot = (saveFirst + 41) * 2, saveDotDot = saveDot + 1;
  // Builds a damage function for the table; page and edit are captured by value so each case keeps
  // its own copy after this factory returns.
  auto entry = [&](uint32_t page, std::function<void(Entry&)> edit) {
    return [this, page, edit](std::vector<uint8_t>& img) { patchEntry(img, page, edit); };
  };
  // Each case damages a copy of the good image; the check must then fail and its text must contain
  // found.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* found;  // part of the fault text
  } cases[] = {
      {"two files share a cluster", entry(gPage, [&](Entry& e) { e.setCluster(fFirst); }), "also in the chain of"},
      {"chain into a free cluster", [&](auto& img) { patchFat(img, fFirst + 1, 0x80000000 | 7000); },
       "free cluster 7000"},
      {"chain into a bad cluster",
       [&](auto& img) {
         // Marks cluster 7000 bad first, then links f's second cluster to it, so the only fault is
         // the link into a bad cluster.
         patchFat(img, 7000, 0xFFFFFFFD);
         patchFat(img, fFirst + 1, 0x80000000 | 7000);
       },
       "bad cluster 7000"},
      {"chain out of the card", [&](auto& img) { patchFat(img, fFirst + 1, 0x80000000 | 9000); },
       "leaves the allocatable area"},
      {"chain in a bad block",
       [&](auto& img) { patchPage(img, 0, [&](uint8_t* d) { putLe32(d + 0xD0, (fFirst + 41) / 8); }); },
       "bad block"},
      {"file chain loops", [&](auto& img) { patchFat(img, fFirst + 2, 0x80000000 | fFirst); }, "loops"},
      {"root chain loops",
       [&](auto& img) {
         // Follows the root's chain from cluster 0 straight through the image's FAT until the end
         // marker 0xFFFFFFFF, masking the in-use bit off each link, to find its last cluster.
         uint32_t rootLast = 0, v;
         while ((v = getLe32(img.data() + (18 + rootLast / 128) * stride() + (rootLast % 128) * 4)) != 0xFFFFFFFF)
           rootLast = v & 0x7FFFFFFF;
         // Turns the root's last cluster into an in-use link back to cluster 0, closing a loop.
         patchFat(img, rootLast, 0x80000000);
       },
       "loops"},
      {"folder longer than its chain", entry(savePage, [](Entry& e) { e.setLength(40); }), "needs 20 clusters"},
      {"folder shorter than its chain", entry(savePage, [](Entry& e) { e.setLength(2); }), "needs 1 clusters"},
      {"file size past its chain", entry(gPage, [](Entry& e) { e.setLength(5000); }), "need 5 clusters"},
      {"empty file with bytes", entry(gPage, [](Entry& e) { e.setCluster(0xFFFFFFFF); }), "no cluster"},
      {"\".\" points elsewhere", entry(saveDot, [](Entry& e) { e.setDirEntry(7); }), "\".\" points at"},
      {"\"..\" renamed", entry(saveDotDot, [](Entry& e) { e.setName("xx"); }), "not the \"..\" entry"},
      {"\".\" gone", entry(saveDot, [](Entry& e) { e.setMode(0x0427); }), "not the \".\" entry"},
      {"cluster in use by no chain", [&](auto& img) { patchFat(img, 7000, 0xFFFFFFFF); }, "belong to no chain"},
      {"folder cycle back to the root", entry(subPage, [](Entry& e) { e.setCluster(0); }), "also in the chain of /"},
      {"folder cycle to its parent", entry(subPage, [&](Entry& e) { e.setCluster(saveFirst); }),
       "also in the chain of /SAVE/"},
      {"name used twice", entry(gPage, [](Entry& e) { e.setName("f"); }), "used twice"},
      {"name with a slash", entry(gPage, [](Entry& e) { e.setName("a/b"); }), "invalid name"},
      {"neither file nor folder", entry(gPage, [](Entry& e) { e.setMode(0x8407); }), "neither a file nor a folder"},
      {"no magic", [&](auto& img) { patchPage(img, 0, [](uint8_t* d) { d[0] = 'X'; }); }, "unformatted"},
      {"FAT outside its area", [&](auto& img) { patchPage(img, 16, [](uint8_t* d) { putLe32(d, 100); }); },
       "outside the FAT area"},
  };
  // Every case starts from a new copy of the good image, so no damage carries into the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    c.damage(bad);
    mctest::writeBytes(path, bad);
    CardCheck check = checkCardFile(path);
    EXPECT_FALSE(check.ok());
    EXPECT_NE(std::string::npos, check.text().find(c.found)) << check.text();
    // The checker must not write: the file still holds exactly the damaged bytes.
    EXPECT_TRUE(mctest::fileBytes(path) == bad);
  }
  if (ecc()) {
    // The edit bypasses patchPage, so the spare still matches the old data and the flip counts as
    // a read error, not a new name.
    std::vector<uint8_t> bad = good;
    bad[size_t{gPage} * 528 + 0x41] ^= 0x03;  // two bits in one chunk: beyond repair
    mctest::writeBytes(path, bad);
    EXPECT_NE(std::string::npos, checkCardFile(path).text().find("unreadable"));
  }
}

// The FAT's 8135 entries all link to the next, and the last wraps to 0, so no chain ever reaches
// an end marker.
TEST_P(McCheck, EveryClusterInOneLoopEnds) {
  // A FAT in which every cluster links to the next and the last back to the
  // first, under a root that claims the whole card.
  const std::string path = dir_.file("card.ps2");
  ASSERT_TRUE(mctest::newCard(path, ecc()));
  std::vector<uint8_t> img = mctest::fileBytes(path);
  for (uint32_t n = 0; n < 8135; ++n) patchFat(img, n, 0x80000000 | ((n + 1) % 8135));
  // Page 82 holds the root's entry; a length of 0xFFFFFFFF stops the length from ending the walk,
  // so only loop detection can stop the check.
  patchEntry(img, 82, [](Entry& e) { e.setLength(0xFFFFFFFF); });
  mctest::writeBytes(path, img);
  CardCheck check = checkCardFile(path);
  EXPECT_FALSE(check.ok());
  EXPECT_NE(std::string::npos, check.text().find("loops"));
}

// Runs every McCheck test with and without ECC, naming the instances Ecc and NoEcc.
INSTANTIATE_TEST_SUITE_P(Layouts, McCheck, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ecc" : "NoEcc"; });

TEST(McCheckFixture, RealCardIsSound) {
  const std::string path = mctest::fixturePath("mc01.ps2");
  // fixturePath gives an empty path when the fixture image is not present, and the test is skipped
  // instead of failed.
  if (path.empty()) GTEST_SKIP() << "../shared/fixtures/mc01.ps2 is absent";
  CardCheck check = checkCardFile(path);
  EXPECT_TRUE(check.ok()) << check.text();
  EXPECT_EQ(3u, check.folders);
  EXPECT_EQ(5u, check.files);
  // These counts belong to that one fixture image.
  EXPECT_EQ(7941u, check.freeClusters);
}

TEST(McCheckFixture, NoImageIsAFault) {
  mctest::TempDir dir;
  // A missing file and a 1000-byte file both give a failed check rather than a sound one.
  EXPECT_FALSE(checkCardFile(dir.file("missing.ps2")).ok());
  mctest::writeBytes(dir.file("short.ps2"), std::vector<uint8_t>(1000));
  EXPECT_FALSE(checkCardFile(dir.file("short.ps2")).ok());
}
