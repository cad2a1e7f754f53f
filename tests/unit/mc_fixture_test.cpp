// The real card ../shared/fixtures/mc01.ps2 (formatted by a console), read in
// place and read-only: its folders, the save's files, their times and titles.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/host/mc/card.h"
#include "support/mc_images.h"

using namespace mcfs;

namespace {

// Each test mounts the image read-only. GTEST_SKIP in SetUp stops the test body from running when
// the file is absent, and r carries the mount's error code into the failure message.
class McRealCard : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = mctest::fixturePath("mc01.ps2");
    if (path_.empty()) GTEST_SKIP() << "../shared/fixtures absent: mc01.ps2 not found";
    int r = 0;
    card_ = mctest::mountCard(path_, /*readOnly=*/true, &r);
    ASSERT_TRUE(card_) << r;
  }
  std::string path_;
  std::unique_ptr<Card> card_;
};

// Card time of 2018-04-21 hh:mm:ss.
std::vector<uint8_t> at(int h, int m, int s) { return {0, uint8_t(s), uint8_t(m), uint8_t(h), 21, 4, 0xE2, 0x07}; }
// Copies an 8-byte time field into a vector, so it compares directly with what at() builds.
std::vector<uint8_t> bytes8(const uint8_t* t) { return {t, t + 8}; }

}  // namespace

// 8001 is the allocation limit, and 7941 is 59 fewer than the 8000 free clusters that a freshly
// formatted card reports in the format test, so the saves take 59 clusters.
TEST_F(McRealCard, SuperblockAndFreeSpace) {
  EXPECT_TRUE(card_->ecc());
  EXPECT_FALSE(card_->writable());
  const Superblock& sb = card_->superblock();
  EXPECT_EQ(8192u, sb.clustersPerCard);
  EXPECT_EQ(41u, sb.allocOffset);
  EXPECT_EQ(8135u, sb.allocEnd);
  EXPECT_EQ(0x2B, sb.cardFlags);
  EXPECT_EQ(8001u, card_->allocLimit());
  EXPECT_EQ(7941, card_->freeClusters());
}

// A folder entry's length counts its entries, including "." and "..". Root's "." holds 4, matching
// the four-item root listing, and the save folder's entry holds 5, matching its five-item listing
// below. Entries 0 and 1 carry the same modes as the "." and ".." that the format test writes.
TEST_F(McRealCard, FoldersAndFiles) {
  std::vector<Listed> root;
  bool isRoot = false;
  ASSERT_EQ(0, card_->listDir("/", &root, &isRoot));
  EXPECT_TRUE(isRoot);
  ASSERT_EQ(4u, root.size());
  EXPECT_EQ(0x8427, root[0].entry.mode());
  EXPECT_EQ(4u, root[0].entry.length());
  EXPECT_EQ(0xA426, root[1].entry.mode());
  EXPECT_EQ("BEDATA-SYSTEM", root[2].entry.name());
  EXPECT_EQ(0xA027, root[2].entry.mode());
  EXPECT_EQ("BESCES-50501REZ", root[3].entry.name());
  EXPECT_EQ(0x8427, root[3].entry.mode());
  EXPECT_EQ(5u, root[3].entry.length());
  EXPECT_EQ(at(23, 53, 7), bytes8(root[3].entry.created()));
  EXPECT_EQ(at(23, 53, 9), bytes8(root[3].entry.modified()));

  struct File {
    const char* path;
    uint32_t size;
    std::vector<uint8_t> created, modified;
  } files[] = {
      {"/BEDATA-SYSTEM/history", 462, at(23, 53, 1), at(23, 53, 1)},
      {"/BEDATA-SYSTEM/icon.sys", 1776, at(23, 53, 1), at(23, 53, 1)},
      {"/BESCES-50501REZ/icon.sys", 964, at(23, 53, 8), at(23, 53, 8)},
      {"/BESCES-50501REZ/rez.ico", 46360, at(23, 53, 8), at(23, 53, 9)},
      {"/BESCES-50501REZ/BESCES-50501REZ", 3072, at(23, 53, 9), at(23, 53, 9)},
  };
  // Every file is expected to have mode 0x8497. readFile returns the number of bytes it read,
  // which must equal the length stored in the entry, so the whole cluster chain is walked.
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    Entry e;
    ASSERT_EQ(0, card_->stat(f.path, &e));
    EXPECT_EQ(0x8497, e.mode());
    EXPECT_EQ(f.size, e.length());
    EXPECT_EQ(f.created, bytes8(e.created()));
    EXPECT_EQ(f.modified, bytes8(e.modified()));
    std::vector<uint8_t> data;
    EXPECT_EQ(static_cast<int>(f.size), mctest::readFile(*card_, f.path, &data));
  }

  // In a subfolder "." and ".." carry the folder's own entry and the root's.
  std::vector<Listed> save;
  // The path ends in a slash. The listing's "." repeats the length (5) and modified time of the
  // folder's root entry, and ".." repeats root's length of 4.
  ASSERT_EQ(0, card_->listDir("/BESCES-50501REZ/", &save, &isRoot));
  EXPECT_FALSE(isRoot);
  ASSERT_EQ(5u, save.size());
  EXPECT_EQ(".", save[0].entry.name());
  EXPECT_EQ(5u, save[0].entry.length());
  EXPECT_EQ(at(23, 53, 9), bytes8(save[0].entry.modified()));
  EXPECT_EQ("..", save[1].entry.name());
  EXPECT_EQ(4u, save[1].entry.length());
  EXPECT_EQ("icon.sys", save[2].entry.name());
  EXPECT_EQ("rez.ico", save[3].entry.name());
  EXPECT_EQ("BESCES-50501REZ", save[4].entry.name());
}

TEST_F(McRealCard, SaveTitlesInIconSys) {
  struct Title {
    const char* path;
    std::vector<uint8_t> start;
  } titles[] = {
      {"/BESCES-50501REZ/icon.sys", {0x82, 0x71, 0x82, 0x85, 0x82, 0x9A, 0x00}},
      {"/BEDATA-SYSTEM/icon.sys", {0x82, 0x78, 0x82, 0x8F, 0x82, 0x95, 0x82, 0x92, 0x81, 0x40, 0x82, 0x72}},
  };
  // The title is compared starting at offset 0xC0 of icon.sys. The ASSERT_GT ensures the file
  // reaches past that offset before std::equal reads from it.
  for (const auto& t : titles) {
    std::vector<uint8_t> data;
    ASSERT_GT(mctest::readFile(*card_, t.path, &data), 0xC0) << t.path;
    EXPECT_TRUE(std::equal(t.start.begin(), t.start.end(), data.begin() + 0xC0)) << t.path;
  }
}

TEST_F(McRealCard, ReadOnlyImageRefusesChanges) {
  // Each change on the read-only mount must give FIO_EROFS, including opening an existing file
  // with FIO_O_WRONLY.
  EXPECT_EQ(FIO_EROFS, card_->mkdir("/NEW"));
  std::shared_ptr<OpenNode> node;
  EXPECT_EQ(FIO_EROFS, card_->open("/BESCES-50501REZ/icon.sys", FIO_O_WRONLY, &node));
  EXPECT_EQ(FIO_EROFS, card_->removeFile("/BESCES-50501REZ/icon.sys"));
}
