// The partition manager's rules: the size chooser's keys and limits, the
// action menu's disabled items, names the partition table holds and unique names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hdd/hdd_manager.h"
#include "ui/input.h"

namespace {

// One size-chooser run: the starting value, the lower limit, the keys pressed in order and the
// value expected at the end.
struct SizeCase {
  int start;
  int minimum;
  std::vector<uint32_t> keys;
  int expected;
};

// The cases show: RIGHT/LEFT step by 128, R1/L1 go to the next multiple of 1024 above or below,
// R2/L2 to the next multiple of 10240, with the minimum as floor and 131072 as ceiling. Traces:
// 130000 R1 → 130048 → 131072; 20480 L2 → 10240, L1 → 9216.
TEST(HddSizeChooser, KeysAndLimits) {
  const SizeCase cases[] = {
      {128, 128, {PAD_R1}, 1024},
      {128, 128, {PAD_R1, PAD_R1}, 2048},
      {128, 128, {PAD_R1, PAD_R1, PAD_R2}, 10240},
      {128, 128, {PAD_R1, PAD_R1, PAD_R2, PAD_LEFT}, 10112},
      {128, 128, {PAD_R2}, 10240},
      {128, 128, {PAD_R2, PAD_R2}, 20480},
      {128, 128, {PAD_RIGHT, PAD_RIGHT}, 384},
      {128, 128, {PAD_LEFT}, 128},
      {128, 128, {PAD_L1}, 128},
      {128, 128, {PAD_L2}, 128},
      {2048, 2048, {PAD_R1, PAD_L2}, 2048},
      {2048, 2048, {PAD_RIGHT, PAD_RIGHT, PAD_L1}, 2048},
      {20480, 128, {PAD_L2, PAD_L1}, 9216},
      {131000, 128, {PAD_RIGHT}, 131072},
      {130000, 128, {PAD_R1, PAD_R1}, 131072},
      {128000, 128, {PAD_R2}, 131072},
      {131072, 128, {PAD_RIGHT, PAD_R1, PAD_R2}, 131072},
      // A partition already larger than the chooser's top keeps its size.
      {140000, 140000, {PAD_R2, PAD_LEFT}, 140000},
      {512, 128, {PAD_SQUARE}, 512},
  };
  for (const SizeCase& c : cases) {
    int value = c.start;
    // Each key is applied to the result of the one before, so a case traces a whole sequence of
    // presses.
    for (uint32_t key : c.keys) value = partitionSizeStep(value, c.minimum, key);
    EXPECT_EQ(value, c.expected) << "from " << c.start << " with " << c.keys.size() << " keys";
  }
}

HddPartition entry(const char* name, int type) {
  HddPartition p{};
  std::snprintf(p.name, sizeof p.name, "%s", name);
  p.type = type;
  return p;
}

// The cases show: a name starting "__" loses Remove, the system kind keeps only Create and Format,
// game and inaccessible kinds lose Expand, and "__.HDL" loses both Remove and Expand.
TEST(HddActionMenu, DisabledItems) {
  struct Case {
    const char* name;
    int type;
    std::string enabled;  // Create, Remove, Rename, Expand, Format
  };
  const Case cases[] = {
      {"GAMES", HDD_KIND_PFS, "11111"},
      {"__system", HDD_KIND_PFS, "10111"},
      {"__mbr", HDD_KIND_SYSTEM, "10001"},
      {"PP.GAME", HDD_KIND_GAME, "11101"},
      {"PP.GAME", HDD_KIND_GAME_SHOWN, "11101"},
      {"__.HDL", HDD_KIND_GAME, "10101"},
      {"BROKEN", HDD_KIND_INACCESSIBLE, "11101"},
      {"", HDD_KIND_PFS, "11111"},  // the empty first slot of a disk that is not there
  };
  for (const Case& c : cases) {
    bool enabled[kHddActions];
    hddMenuEnabled(entry(c.name, c.type), enabled);
    std::string got;
    for (bool e : enabled) got += e ? '1' : '0';
    EXPECT_EQ(got, c.enabled) << c.name << " type " << c.type;
  }
}

// Accepted: 1 to 31 bytes, inner spaces and dots included. Rejected: empty, a leading space, "."
// and "..", comma, slash, control and DEL bytes, high bytes, and 32 bytes.
TEST(HddNames, WhatThePartitionTableHolds) {
  for (const char* good : {"A", "GAMES", "__common", "PP.NAME 2", "1234567890123456789012345678901"})
    EXPECT_TRUE(hddValidName(good)) << good;
  for (const char* bad : {"", " LEAD", ".", "..", "A,B", "A/B", "TAB\tX", "\x7f", "\xe9t\xe9",
                          "12345678901234567890123456789012"})
    EXPECT_FALSE(hddValidName(bad)) << bad;
}

// Passes the taken names as a pointer array with their count. The return value is the success
// flag, and out holds the chosen name.
std::string unique(const std::vector<const char*>& names, const char* requested, int maxLength, bool* ok) {
  char out[80];
  *ok = hddUniqueName(names.data(), int(names.size()), requested, maxLength, out, sizeof out);
  return out;
}

// A taken name gets the lowest free numeric suffix, whatever order the taken names are listed in.
TEST(HddNames, UniqueNames) {
  bool ok = false;
  EXPECT_EQ(unique({"__net", "GAMES"}, "NEW", 256, &ok), "NEW");
  EXPECT_TRUE(ok);
  EXPECT_EQ(unique({"__net", "GAMES"}, "GAMES", 256, &ok), "GAMES1");
  EXPECT_EQ(unique({"GAMES", "GAMES1"}, "GAMES", 256, &ok), "GAMES2");
  // A taken name met before the candidate took its form still counts.
  EXPECT_EQ(unique({"GAMES1", "GAMES"}, "GAMES", 256, &ok), "GAMES2");
  EXPECT_TRUE(ok);
  // Game names: a candidate of 32 bytes that is taken cannot grow.
  const char* long31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
  const char* long32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  // A 31-byte name can take a one-digit suffix and still fit in 32 bytes; a taken 32-byte name has
  // no room for one.
  EXPECT_EQ(unique({long31}, long31, 32, &ok), std::string(long31) + "1");
  EXPECT_TRUE(ok);
  unique({long32}, long32, 32, &ok);
  EXPECT_FALSE(ok);
}

// Traced: 1000 MB free rounds down to 7 * 128 = 896, which is 2 percent of 40960. Then 38912 is
// already a multiple of 128 and is 95 percent. A total of 0 gives 0 percent.
TEST(HddState, FreeSpaceIsRoundedDownTo128Mb) {
  static HddState st;
  st.totalMb = 40960;
  st.usedMb = 40960 - 1000;
  hddRecomputeFree(st);
  EXPECT_EQ(st.freeMb, 896u);
  EXPECT_EQ(st.freePercent, 2);
  st.usedMb = 2048;
  hddRecomputeFree(st);
  EXPECT_EQ(st.freeMb, 38912u);
  EXPECT_EQ(st.freePercent, 95);
  st.totalMb = 0;
  st.usedMb = 0;
  hddRecomputeFree(st);
  EXPECT_EQ(st.freePercent, 0);
}

}  // namespace
