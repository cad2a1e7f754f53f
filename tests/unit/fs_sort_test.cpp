// The browser's sort order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fs/folder_reader.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/sort.h"

namespace {

// Builds an entry with a title and a modified time: the hour goes in byte 3, bytes 4 and 5 are
// fixed at 1, and the year is stored little-endian in bytes 6 and 7 (2020 = 0x07E4 gives 0xE4,
// 0x07).
DirEntry entry(const char* name, unsigned attr, const char* title = "", uint16_t year = 2020, uint8_t hour = 0) {
  DirEntry e;
  makeEntry(e, name, attr);
  std::snprintf(e.title, sizeof e.title, "%s", title);
  e.mcTable.modified[3] = hour;
  e.mcTable.modified[4] = 1;
  e.mcTable.modified[5] = 1;
  e.mcTable.modified[6] = static_cast<uint8_t>(year);
  e.mcTable.modified[7] = static_cast<uint8_t>(year >> 8);
  return e;
}

// sortEntries takes inclusive bounds, hence size - 1. The vector is taken by value, so a caller
// can sort the same list again from its original order.
std::vector<std::string> sortedNames(std::vector<DirEntry> entries) {
  sortEntries(entries.data(), 0, static_cast<int>(entries.size()) - 1);
  std::vector<std::string> names;
  for (const DirEntry& e : entries) names.push_back(e.name);
  return names;
}

using Names = std::vector<std::string>;

}  // namespace

class Sorting : public ::testing::Test {};

// Mode 1 groups folders first, then names ending in .elf in any case, then the rest, and compares
// names without regard to case inside each group (Alpha, beta; A.TXT, b.txt, C.TXT).
TEST_F(Sorting, FolderFirstThenElfThenNamesIgnoringCase) {
  fsState().SortMode = 1;
  EXPECT_EQ(sortedNames({entry("ALPHA.TXT", kAttrPlainFile), entry("BOOT.ELF", kAttrPlainFile),
                         entry("ZED", kAttrPlainFolder)}),
            (Names{"ZED", "BOOT.ELF", "ALPHA.TXT"}));
  EXPECT_EQ(sortedNames({entry("b.txt", kAttrPlainFile), entry("a.elf", kAttrPlainFile), entry("C.TXT", kAttrPlainFile),
                         entry("A.TXT", kAttrPlainFile), entry("x.Elf", kAttrPlainFile), entry("beta", kAttrPlainFolder),
                         entry("Alpha", kAttrPlainFolder)}),
            (Names{"Alpha", "beta", "a.elf", "x.Elf", "A.TXT", "b.txt", "C.TXT"}));
}

// The high bytes here (0x82, 0xE0) rank ahead of ASCII, even ahead of the end of a name, so
// "B\xE0" comes before "B". A plain prefix still comes first, so "B" precedes "BA".
TEST_F(Sorting, HighBytesComeFirstAndShorterNamesBeforeLonger) {
  fsState().SortMode = 1;
  EXPECT_EQ(sortedNames({entry("B", kAttrPlainFile), entry("\x82\x60", kAttrPlainFile), entry("BA", kAttrPlainFile),
                         entry("A", kAttrPlainFile), entry("B\xE0", kAttrPlainFile)}),
            (Names{"\x82\x60", "A", "B\xE0", "B", "BA"}));
}

// Mode 0 leaves the entries exactly as given: even the folder stays in the middle.
TEST_F(Sorting, NoSortKeepsTheDeviceOrder) {
  fsState().SortMode = 0;
  EXPECT_EQ(sortedNames({entry("z.txt", kAttrPlainFile), entry("DIR", kAttrPlainFolder), entry("a.elf", kAttrPlainFile)}),
            (Names{"z.txt", "DIR", "a.elf"}));
}

// With valid times, mode 3 puts the newest first and breaks the 2010 tie by hour (7 before 5).
// Without valid times the same entries come out in name order.
TEST_F(Sorting, TimestampSortFallsBackToNamesWithoutValidTimes) {
  fsState().SortMode = 3;
  std::vector<DirEntry> entries = {entry("old.txt", kAttrPlainFile, "", 2001), entry("new.txt", kAttrPlainFile, "", 2024),
                                   entry("mid.txt", kAttrPlainFile, "", 2010, 5), entry("mid2.txt", kAttrPlainFile, "", 2010, 7)};
  fsState().listingTimesValid = true;
  EXPECT_EQ(sortedNames(entries), (Names{"new.txt", "mid2.txt", "mid.txt", "old.txt"}));
  fsState().listingTimesValid = false;  // a disc: no times
  EXPECT_EQ(sortedNames(entries), (Names{"mid.txt", "mid2.txt", "new.txt", "old.txt"}));
}

// Mode 2 puts titled entries first and compares their titles byte for byte, so "B title" (0x42)
// precedes "a title" and "b title". The untitled entries follow in case-blind name order, s0
// before S3.
TEST_F(Sorting, TitleSortPutsTitledEntriesFirstAndComparesTitlesAsTheyAre) {
  fsState().SortMode = 2;
  EXPECT_EQ(sortedNames({entry("S3", kAttrPlainFolder), entry("S1", kAttrPlainFolder, "b title"),
                         entry("S2", kAttrPlainFolder, "a title"), entry("s0", kAttrPlainFolder),
                         entry("S4", kAttrPlainFolder, "B title")}),
            (Names{"S4", "S2", "S1", "s0", "S3"}));
  // Timestamp sort in title view with equal times orders by title.
  fsState().SortMode = 3;
  fsState().ShowMode = 2;
  fsState().listingTimesValid = true;
  EXPECT_EQ(sortedNames({entry("A", kAttrPlainFolder, "zz"), entry("B", kAttrPlainFolder, "aa")}), (Names{"B", "A"}));
}

// 2046 names whose zero-padded numbers already sort in order. Each neighbour must be strictly
// increasing, and the reversed input must give the same result.
TEST_F(Sorting, LargeAndAlreadySortedRangesSortCompletely) {
  fsState().SortMode = 1;
  std::vector<DirEntry> entries;
  for (int i = 0; i < 2046; i++) {
    char name[16];
    std::snprintf(name, sizeof name, "F%05d.DAT", i);
    entries.push_back(entry(name, kAttrPlainFile));
  }
  Names names = sortedNames(entries);  // already in order: the worst case of the pivot rule
  for (int i = 1; i < 2046; i++) ASSERT_LT(names[i - 1], names[i]);
  std::vector<DirEntry> reversed(entries.rbegin(), entries.rend());
  EXPECT_EQ(sortedNames(reversed), names);
}
