// The card file system on a fresh 8 MB image, with and without ECC: folders,
// files across clusters, growing and shrinking, delete, rename, file information,
// free space, and the bytes each operation leaves in the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/host/mc/card.h"
#include "support/mc_check.h"
#include "support/mc_images.h"

using namespace mcfs;
using mctest::pattern;

namespace {

// Each test runs twice, on a fresh 8 MB card image with ECC and without. The card object keeps
// pages cached, so the helpers read the image file to see what was written out.
class McCard : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    path_ = dir_.file("card.ps2");
    card_ = mctest::newCard(path_, ecc());
    ASSERT_TRUE(card_);
  }
  // The test parameter: true selects the ECC layout.
  bool ecc() const { return GetParam(); }
  // Reads the image file anew on every call, so each helper sees the bytes on disk at that moment.
  std::vector<uint8_t> image() const { return mctest::fileBytes(path_); }
  // Finds FAT entry n. Each 512-byte page holds 128 little-endian 32-bit entries, starting from
  // page 18, and pages lie 528 bytes apart with ECC and 512 without. For example, n = 130 is page
  // 19, byte 8.
  uint32_t fat(uint32_t n) const {
    auto img = image();
    size_t stride = ecc() ? 528 : 512;
    return getLe32(img.data() + (18 + n / 128) * stride + (n % 128) * 4);
  }
  // A directory entry fills one page. This copies the first 512 bytes of the given absolute page,
  // using the layout's page stride.
  Entry entryAt(uint32_t page) const {
    auto img = image();
    Entry e;
    std::memcpy(e.raw.data(), img.data() + page * (ecc() ? 528 : 512), 512);
    return e;
  }
  // Fails the test but still returns a default entry when stat does not return 0.
  Entry statOf(const std::string& path) {
    Entry e;
    EXPECT_EQ(0, card_->stat(path, &e)) << path;
    return e;
  }
  // Returns the names in the order listDir gives them.
  std::vector<std::string> names(const std::string& path) {
    std::vector<Listed> list;
    EXPECT_EQ(0, card_->listDir(path, &list));
    std::vector<std::string> out;
    for (auto& l : list) out.emplace_back(l.entry.name());
    return out;
  }

  mctest::TempDir dir_;
  std::string path_;
  std::unique_ptr<Card> card_;
};

// Page of relative cluster c, page half.
constexpr uint32_t pageOf(uint32_t c, uint32_t half = 0) { return (c + 41) * 2 + half; }

}  // namespace

TEST_P(McCard, MakeFolderGrowsTheRootAndWritesOnlyWhatChanges) {
  // before and after are compared page by page, to check that mkdir writes only the pages it
  // changes.
  auto before = image();
  ASSERT_EQ(0, card_->mkdir("/SAVE"));
  // The root was full (2 slots in 1 cluster): it grows to 0 -> 1 first, the folder gets 2.
  auto after = image();
  // Page 18 is the FAT page. pageOf(0) holds the root's . entry, whose length changes. Both halves
  // of cluster 1 are the root's new cluster, and both halves of cluster 2 hold the new folder's .
  // and .. entries.
  EXPECT_EQ((std::vector<uint32_t>{18, pageOf(0), pageOf(1), pageOf(1, 1), pageOf(2), pageOf(2, 1)}),
            mctest::changedPages(before, after, ecc()));
  // Bit 31 marks a cluster in use and the rest is the next cluster, so 0x80000001 links 0 to 1.
  // 0xFFFFFFFF ends a chain.
  EXPECT_EQ(0x80000001u, fat(0));
  EXPECT_EQ(0xFFFFFFFFu, fat(1));
  EXPECT_EQ(0xFFFFFFFFu, fat(2));
  // The root's length counts its entries: ., .. and SAVE.
  EXPECT_EQ(3u, entryAt(pageOf(0)).length());

  Entry e = entryAt(pageOf(1));
  EXPECT_EQ("SAVE", e.name());
  EXPECT_EQ(0x8427, e.mode());
  EXPECT_EQ(2u, e.length());
  EXPECT_EQ(2u, e.cluster());
  EXPECT_EQ(0, std::memcmp(e.created(), mctest::kFixedTime, 8));
  Entry dot = entryAt(pageOf(2)), dotdot = entryAt(pageOf(2, 1));
  EXPECT_EQ(".", dot.name());
  // The new folder's . entry points back at its parent: cluster 0, slot 2, where SAVE sits.
  EXPECT_EQ(0u, dot.cluster());
  EXPECT_EQ(2u, dot.dirEntry());
  EXPECT_EQ("..", dotdot.name());
  EXPECT_EQ(0x8427, dotdot.mode());

  // An odd slot count: the next folder takes the free half of cluster 1.
  ASSERT_EQ(0, card_->mkdir("/OTHER"));
  EXPECT_EQ("OTHER", entryAt(pageOf(1, 1)).name());
  EXPECT_EQ(3u, entryAt(pageOf(1, 1)).cluster());
  EXPECT_EQ(4u, entryAt(pageOf(0)).length());

  // Duplicates, missing parents, names over 32 characters and names with *, ? or control
  // characters are refused. Exactly 32 characters is accepted.
  EXPECT_EQ(FIO_EEXIST, card_->mkdir("/SAVE"));
  EXPECT_EQ(FIO_ENOENT, card_->mkdir("/NONE/SUB"));
  EXPECT_EQ(FIO_ENAMETOOLONG, card_->mkdir("/" + std::string(33, 'x')));
  EXPECT_EQ(0, card_->mkdir("/" + std::string(32, 'x')));
  for (const char* bad : {"/a*b", "/a?b", "/a\x01"}) EXPECT_EQ(FIO_EINVAL, card_->mkdir(bad)) << bad;
  // Listing follows slot order.
  EXPECT_EQ((std::vector<std::string>{".", "..", "SAVE", "OTHER", std::string(32, 'x')}), names("/"));
}

TEST_P(McCard, FilesAcrossClusterBoundaries) {
  ASSERT_EQ(0, card_->mkdir("/SAVE"));
  // 3000 bytes need three 1024-byte clusters, two pages each.
  auto data = pattern(3000, 1);
  ASSERT_EQ(3000, mctest::writeFile(*card_, "/SAVE/data.bin", data));
  std::vector<uint8_t> back;
  ASSERT_EQ(3000, mctest::readFile(*card_, "/SAVE/data.bin", &back));
  EXPECT_EQ(data, back);
  Entry e = statOf("/SAVE/data.bin");
  EXPECT_EQ(0x8497, e.mode());  // created 0x8417, closed after writing
  EXPECT_EQ(3000u, e.length());

  // Rewrite a piece straddling the first boundary, then read at odd places.
  std::shared_ptr<OpenNode> node;
  ASSERT_EQ(0, card_->open("/SAVE/data.bin", FIO_O_RDWR, &node));
  auto piece = pattern(200, 2);
  // 200 bytes at offset 950 cross the boundary at 1024. data is patched the same way, so the reads
  // below can be checked against it.
  ASSERT_EQ(200, card_->write(*node, 950, piece.data(), 200));
  std::copy(piece.begin(), piece.end(), data.begin() + 950);
  // Each read asks for 1100 bytes and gets min(1100, 3000 - pos). So pos 2999 returns 1, and pos 0
  // crosses the first boundary.
  for (uint32_t pos : {0u, 1u, 1023u, 1024u, 2047u, 2999u}) {
    std::vector<uint8_t> got(1100);
    int n = card_->read(*node, pos, got.data(), 1100);
    ASSERT_EQ(static_cast<int>(std::min<uint32_t>(1100, 3000 - pos)), n) << pos;
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + n, data.begin() + pos)) << pos;
  }
  // At the end of the file, read returns 0.
  EXPECT_EQ(0, card_->read(*node, 3000, back.data(), 10));
  // A write past the end leaves zeros in the gap.
  ASSERT_EQ(4, card_->write(*node, 5000, "tail", 4));
  card_->close(*node);
  ASSERT_EQ(5004, mctest::readFile(*card_, "/SAVE/data.bin", &back));
  EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
  EXPECT_TRUE(std::all_of(back.begin() + 3000, back.begin() + 5000, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(0, std::memcmp(back.data() + 5000, "tail", 4));

  // Opening errors.
  EXPECT_EQ(FIO_ENOENT, card_->open("/SAVE/none", FIO_O_RDONLY, &node));
  // A folder cannot be opened as a file, O_EXCL refuses an existing name, and a file cannot serve
  // as a folder inside a path.
  EXPECT_EQ(FIO_EISDIR, card_->open("/SAVE", FIO_O_RDONLY, &node));
  EXPECT_EQ(FIO_EEXIST, card_->open("/SAVE/data.bin", FIO_O_WRONLY | FIO_O_CREAT | FIO_O_EXCL, &node));
  EXPECT_EQ(FIO_ENOTDIR, card_->open("/SAVE/data.bin/x", FIO_O_RDONLY, &node));
}

TEST_P(McCard, GrowShrinkAndFreeSpace) {
  // A blank 8 MB card has 8000 free clusters.
  const int blank = card_->freeClusters();
  EXPECT_EQ(8000, blank);
  ASSERT_EQ(5 * 1024, mctest::writeFile(*card_, "/f", pattern(5 * 1024, 3)));
  // The root grew by one cluster, the file took five.
  EXPECT_EQ(blank - 6, card_->freeClusters());

  std::shared_ptr<OpenNode> node;
  ASSERT_EQ(0, card_->open("/f", FIO_O_RDWR, &node));
  // Copies the chain before truncation, so the released clusters can be inspected afterwards.
  std::vector<uint32_t> chain = node->chain;
  ASSERT_EQ(5u, chain.size());
  // 1500 bytes need two clusters, so chain[1] becomes the end of the chain and chain[2] to
  // chain[4] are released.
  ASSERT_EQ(0, card_->truncate(*node, 1500));
  EXPECT_EQ(2u, node->chain.size());
  EXPECT_EQ(0xFFFFFFFFu, fat(chain[1]));
  // Released clusters keep their links with bit 31 cleared.
  EXPECT_EQ(chain[3], fat(chain[2]));
  EXPECT_EQ(0x7FFFFFFFu, fat(chain[4]));
  // Two data clusters plus the root's grown one are in use: blank - 3.
  EXPECT_EQ(blank - 3, card_->freeClusters());
  // Growing back to 2100 bytes reads as zeros past 1500, not as the old data.
  ASSERT_EQ(0, card_->truncate(*node, 2100));
  card_->close(*node);
  std::vector<uint8_t> back;
  ASSERT_EQ(2100, mctest::readFile(*card_, "/f", &back));
  auto want = pattern(5 * 1024, 3);
  EXPECT_TRUE(std::equal(want.begin(), want.begin() + 1500, back.begin()));
  EXPECT_TRUE(std::all_of(back.begin() + 1500, back.end(), [](uint8_t b) { return b == 0; }));

  // Truncating on open empties the file.
  ASSERT_EQ(0, mctest::writeFile(*card_, "/f", {}));
  Entry e = statOf("/f");
  EXPECT_EQ(0u, e.length());
  EXPECT_EQ(kNoCluster, e.cluster());
  EXPECT_EQ(blank - 1, card_->freeClusters());
}

TEST_P(McCard, FullCardKeepsWhatWasWritten) {
  // A write the size of the whole card stops short when space runs out, and keeps what fits.
  auto big = pattern(8000 * 1024, 4);
  // The root takes one cluster for the new slot, so 7,999 clusters remain for data.
  EXPECT_EQ(7999 * 1024, mctest::writeFile(*card_, "/big", big));
  EXPECT_EQ(0, card_->freeClusters());
  std::shared_ptr<OpenNode> node;
  ASSERT_EQ(0, card_->open("/big", FIO_O_WRONLY | FIO_O_APPEND, &node));
  // Appending even one byte to a full card fails, as does making a folder, and the file keeps its
  // length.
  EXPECT_EQ(FIO_ENOSPC, card_->write(*node, node->entry.length(), "x", 1));
  card_->close(*node);
  EXPECT_EQ(FIO_ENOSPC, card_->mkdir("/D"));
  EXPECT_EQ(7999u * 1024, statOf("/big").length());
  ASSERT_EQ(0, card_->removeFile("/big"));
  // Removing the file frees its 7999 clusters, while the root keeps the cluster it grew.
  EXPECT_EQ(7999, card_->freeClusters());
}

// Pages read stay cached between operations: after failed operations and
// clusters passing from a folder to file data and back, the card shows what a
// fresh mount of its image reads.
TEST_P(McCard, WhatItShowsIsWhatAFreshMountReads) {
  // Five 700-byte files, together with . and .., give the folder seven entries.
  ASSERT_EQ(0, card_->mkdir("/D"));
  for (int i = 0; i < 5; ++i)
    ASSERT_EQ(700, mctest::writeFile(*card_, "/D/f" + std::to_string(i), pattern(700, i)));
  EXPECT_EQ(7u, names("/D").size());
  for (int i = 0; i < 5; ++i) ASSERT_EQ(0, card_->removeFile("/D/f" + std::to_string(i)));
  ASSERT_EQ(0, card_->removeDir("/D"));
  // The folder's clusters now hold file data, and the card is full.
  const auto big = pattern(8000 * 1024, 9);
  const int written = mctest::writeFile(*card_, "/big", big);
  ASSERT_GT(written, 0);
  EXPECT_EQ(FIO_ENOSPC, card_->mkdir("/E"));
  // With no cluster free, no new name can be made in the full root either.
  EXPECT_EQ(FIO_ENOSPC, card_->mkdir("/big2"));
  ASSERT_EQ(0, card_->removeFile("/big"));
  ASSERT_EQ(0, card_->mkdir("/F"));
  ASSERT_EQ(300, mctest::writeFile(*card_, "/F/g", pattern(300, 3)));
  EXPECT_EQ(names("/"), (std::vector<std::string>{".", "..", "F"}));

  // A second mount of the same image file starts with no cache. Its entries and free count must
  // match byte for byte.
  auto fresh = mctest::mountCard(path_);
  ASSERT_TRUE(fresh);
  for (const char* folder : {"/", "/F"}) {
    std::vector<Listed> mine, theirs;
    ASSERT_EQ(0, card_->listDir(folder, &mine));
    ASSERT_EQ(0, fresh->listDir(folder, &theirs));
    ASSERT_EQ(mine.size(), theirs.size()) << folder;
    for (size_t i = 0; i < mine.size(); ++i) EXPECT_EQ(mine[i].entry.raw, theirs[i].entry.raw) << folder << i;
  }
  EXPECT_EQ(card_->freeClusters(), fresh->freeClusters());
  EXPECT_TRUE(mctest::cardConsistent(path_));
}

TEST_P(McCard, DeleteKeepsTheEntryAndReusesItsSlot) {
  ASSERT_EQ(0, card_->mkdir("/SAVE"));
  ASSERT_EQ(3 * 1024, mctest::writeFile(*card_, "/SAVE/a", pattern(3 * 1024, 5)));
  std::vector<Listed> list;
  ASSERT_EQ(0, card_->listDir("/SAVE", &list));
  ASSERT_EQ(3u, list.size());
  // first is the file's first cluster. Its three clusters follow one another in order, as the FAT
  // checks below show.
  uint32_t first = statOf("/SAVE/a").cluster();

  // A non-empty folder, a file given to removeDir, a folder given to removeFile and an open file
  // are all refused.
  EXPECT_EQ(FIO_ENOTEMPTY, card_->removeDir("/SAVE"));
  EXPECT_EQ(FIO_ENOTDIR, card_->removeDir("/SAVE/a"));
  EXPECT_EQ(FIO_EISDIR, card_->removeFile("/SAVE"));
  std::shared_ptr<OpenNode> node;
  ASSERT_EQ(0, card_->open("/SAVE/a", FIO_O_RDONLY, &node));
  EXPECT_EQ(FIO_EBUSY, card_->removeFile("/SAVE/a"));
  card_->close(*node);
  auto before = image();
  ASSERT_EQ(0, card_->removeFile("/SAVE/a"));
  EXPECT_EQ(FIO_ENOENT, card_->removeFile("/SAVE/a"));
  // Only the entry and the FAT page change; the entry keeps all but the exists bit.
  auto changed = mctest::changedPages(before, image(), ecc());
  EXPECT_EQ(2u, changed.size());
  // The released chain keeps its links with bit 31 cleared: first links to first + 1, and the last
  // entry becomes 0x7FFFFFFF.
  EXPECT_EQ(first + 1, fat(first));
  EXPECT_EQ(0x7FFFFFFFu, fat(first + 2));
  // The next entry reuses the slot and the lowest free cluster.
  ASSERT_EQ(4, mctest::writeFile(*card_, "/SAVE/b", pattern(4, 6)));
  ASSERT_EQ(0, card_->listDir("/SAVE", &list));
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(2u, list[2].slot);
  EXPECT_EQ(first, statOf("/SAVE/b").cluster());
  // removeEntry takes both files and empty folders, but refuses the root.
  ASSERT_EQ(0, card_->removeEntry("/SAVE/b"));
  ASSERT_EQ(0, card_->removeEntry("/SAVE"));
  EXPECT_EQ((std::vector<std::string>{".", ".."}), names("/"));
  EXPECT_EQ(FIO_EINVAL, card_->removeEntry("/"));
}

TEST_P(McCard, RenameInPlaceAndAcrossFolders) {
  ASSERT_EQ(0, card_->mkdir("/A"));
  ASSERT_EQ(0, card_->mkdir("/B"));
  ASSERT_EQ(10, mctest::writeFile(*card_, "/A/f", pattern(10, 7)));
  ASSERT_EQ(10, mctest::writeFile(*card_, "/A/g", pattern(10, 8)));
  Entry f = statOf("/A/f");

  // Renaming onto an existing name fails. Within one folder the entry keeps its slot, cluster and
  // creation time, so h lists before g.
  EXPECT_EQ(FIO_EEXIST, card_->rename("/A/f", "/A/g"));
  ASSERT_EQ(0, card_->rename("/A/f", "/A/h"));
  Entry h = statOf("/A/h");
  EXPECT_EQ(f.cluster(), h.cluster());
  EXPECT_EQ(0, std::memcmp(f.created(), h.created(), 8));
  EXPECT_EQ((std::vector<std::string>{".", "..", "h", "g"}), names("/A"));

  // Moving a file and a folder; a folder never moves below itself.
  ASSERT_EQ(0, card_->rename("/A/h", "/B/h2"));
  std::vector<uint8_t> back;
  ASSERT_EQ(10, mctest::readFile(*card_, "/B/h2", &back));
  EXPECT_EQ(pattern(10, 7), back);
  // A folder cannot move into itself.
  EXPECT_EQ(FIO_EINVAL, card_->rename("/A", "/A/inside"));
  // A moved folder keeps its contents, and the cluster stat reports for it matches its listing's .
  // entry.
  ASSERT_EQ(0, card_->rename("/A", "/B/A"));
  ASSERT_EQ(10, mctest::readFile(*card_, "/B/A/g", &back));
  std::vector<Listed> list;
  ASSERT_EQ(0, card_->listDir("/B/A", &list));
  Entry movedDot;
  ASSERT_EQ(0, card_->stat("/B/A", &movedDot));
  EXPECT_EQ(movedDot.cluster(), list[0].entry.cluster());
  EXPECT_EQ((std::vector<std::string>{".", "..", "B"}), names("/"));
  // A missing source or a missing target folder gives ENOENT.
  EXPECT_EQ(FIO_ENOENT, card_->rename("/none", "/x"));
  EXPECT_EQ(FIO_ENOENT, card_->rename("/B/h2", "/none/x"));
}

TEST_P(McCard, SetInfoChangesExactlyTheMaskedFields) {
  ASSERT_EQ(0, card_->mkdir("/S"));
  ASSERT_EQ(5, mctest::writeFile(*card_, "/S/f", pattern(5, 9)));
  ASSERT_EQ(5, mctest::writeFile(*card_, "/S/other", pattern(5, 10)));
  const Entry base = statOf("/S/f");

  // One record has every field set, and each mask bit decides which of them reach the entry.
  McTable rec{};
  const uint8_t created[8] = {0, 1, 2, 3, 4, 5, 0xD0, 0x07};
  const uint8_t modified[8] = {0, 6, 7, 8, 9, 10, 0xD1, 0x07};
  std::memcpy(rec.created, created, 8);
  std::memcpy(rec.modified, modified, 8);
  rec.attr = 0x8F8F;
  rec.sizeHigh = 0x12345678;
  std::strcpy(rec.entryName, "renamed");

  // Going by the rows: 0x01 copies created, 0x02 copies modified, 0x08 puts sizeHigh into the attr
  // word and 0x10 renames. 0x04 takes the mode from attr but keeps the base's 0x8030 bits, while
  // 0x200 replaces only the 0x380F bits.
  struct Case {
    unsigned mask;
    bool created, modified, attrWord;
    uint16_t mode;
    const char* name;
  } cases[] = {
      {0x01, true, false, false, base.mode(), "f"},
      {0x02, false, true, false, base.mode(), "f"},
      {0x04, false, false, false, static_cast<uint16_t>((0x8F8F & ~0x8030) | (base.mode() & 0x8030)), "f"},
      {0x08, false, false, true, base.mode(), "f"},
      {0x10, false, false, false, base.mode(), "renamed"},
      {0x200, false, false, false, static_cast<uint16_t>((base.mode() & ~0x380F) | (0x8F8F & 0x380F)), "f"},
      {0xFEED, true, true, false, static_cast<uint16_t>((base.mode() & 0x8030) | (0x8F8F & ~0x8030)), "f"},
  };
  // In every case the length and cluster stay those of the base file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    // A fresh file each time: the same bytes as base (the card's time is fixed).
    ASSERT_EQ(0, card_->removeFile("/S/f"));
    ASSERT_EQ(5, mctest::writeFile(*card_, "/S/f", pattern(5, 9)));
    ASSERT_EQ(0, card_->setInfo("/S/f", rec, c.mask));
    std::string path = std::string("/S/") + c.name;
    Entry e = statOf(path);
    EXPECT_EQ(c.mode, e.mode());
    EXPECT_EQ(0, std::memcmp(e.created(), c.created ? created : base.created(), 8));
    EXPECT_EQ(0, std::memcmp(e.modified(), c.modified ? modified : base.modified(), 8));
    EXPECT_EQ(c.attrWord ? 0x12345678u : 0u, e.attr());
    EXPECT_EQ(base.length(), e.length());
    EXPECT_EQ(base.cluster(), e.cluster());
    // The renamed case is put back under f for the next pass.
    if (std::string(c.name) != "f") {
      ASSERT_EQ(0, card_->rename(path, "/S/f"));
    }
  }
  // Renaming keeps 31 bytes and refuses names taken or invalid.
  std::strcpy(rec.entryName, "other");
  // Renaming to a name already used in the folder fails.
  EXPECT_EQ(FIO_EEXIST, card_->setInfo("/S/f", rec, 0x10));
  // An empty name, . and .., and a name with a slash are refused.
  for (const char* bad : {"", ".", "..", "a/b"}) {
    std::memset(rec.entryName, 0, 32);
    std::strcpy(rec.entryName, bad);
    EXPECT_EQ(FIO_EINVAL, card_->setInfo("/S/f", rec, 0x10)) << bad;
  }
  // 32 bytes with no terminating zero: the name is cut to 31 characters.
  std::memset(rec.entryName, 'n', 32);
  ASSERT_EQ(0, card_->setInfo("/S/f", rec, 0x10));
  statOf("/S/" + std::string(31, 'n'));
  EXPECT_EQ(FIO_ENOENT, card_->setInfo("/S/none", rec, 0x10));
}

// An open file and its directory entry are one: renaming it or changing its
// information while it is open survives the file's next write and its close.
TEST_P(McCard, ChangesToAnOpenFileSurviveItsWritesAndClose) {
  // The file is created open. The rename, the creation time set through chstat and the attr word
  // set through setInfo all happen while it stays open.
  std::shared_ptr<OpenNode> node;
  ASSERT_EQ(0, card_->open("/A", FIO_O_WRONLY | FIO_O_CREAT, &node));
  ASSERT_EQ(4, card_->write(*node, 0, "abcd", 4));
  ASSERT_EQ(0, card_->rename("/A", "/B"));
  IoStat st{};
  st.ctime[6] = 0xD0;
  st.ctime[7] = 0x07;
  ASSERT_EQ(0, card_->chstat("/B", st, FIO_CST_CT));
  McTable rec{};
  rec.sizeHigh = 0x55AA;
  ASSERT_EQ(0, card_->setInfo("/B", rec, MC_INFO_ATTR_WORD));
  // Writing to and truncating the still-open file afterwards bring back neither its old name nor
  // its old fields.
  ASSERT_EQ(4, card_->write(*node, 4, "efgh", 4));
  ASSERT_EQ(0, card_->truncate(*node, 6));
  ASSERT_EQ(0, card_->close(*node));

  EXPECT_EQ((std::vector<std::string>{".", "..", "B"}), names("/"));
  // Only B exists, with length 6 from the truncate, the creation time from chstat and the attr
  // word from setInfo.
  Entry e = statOf("/B");
  EXPECT_EQ(6u, e.length());
  EXPECT_EQ(0, std::memcmp(e.created(), st.ctime, 8));
  EXPECT_EQ(0x55AAu, e.attr());
  std::vector<uint8_t> back;
  ASSERT_EQ(6, mctest::readFile(*card_, "/B", &back));
  EXPECT_EQ(std::string("abcdef"), std::string(back.begin(), back.end()));
}

// Runs every McCard test on both layouts, named Ecc and NoEcc.
INSTANTIATE_TEST_SUITE_P(Layouts, McCard, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ecc" : "NoEcc"; });
