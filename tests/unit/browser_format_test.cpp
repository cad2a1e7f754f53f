// Row texts of the browser: cut names, the size and time fields, the scroll bar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "browser/entry_format.h"
#include "fs/dir_entry.h"

// Checks the helpers that build a browser row's text. cutEntryName shortens a long name with a
// tilde and keeps a folder's slash. formatSizeField prints a five-column number and a unit.
// formatDetails joins that size field and the modification time, or dashes for either. scrollThumb
// places the scroll-bar thumb from the first row shown.
TEST(BrowserRowName, LongNamesAreCutWithTilde) {
  const std::string hundred(100, 'N');
  char out[kRowTextSize];
  cutEntryName(out, hundred.c_str(), false, 0);
  EXPECT_EQ(std::string(out), std::string(80, 'N') + "~");
  cutEntryName(out, hundred.c_str(), true, 0);
  // A folder keeps one character fewer, so the tilde and the slash together still end at 81
  // characters, the same length as the file case.
  EXPECT_EQ(std::string(out), std::string(79, 'N') + "~/");
  cutEntryName(out, hundred.c_str(), false, 1);
  // With a nonzero last argument the limit drops from 80 to 48 characters.
  EXPECT_EQ(std::string(out), std::string(48, 'N') + "~");
  // A name exactly at the limit stays whole.
  const std::string fortyEight(48, 'F');
  cutEntryName(out, fortyEight.c_str(), true, 2);
  EXPECT_EQ(std::string(out), fortyEight + "/");
  cutEntryName(out, "BOOT.ELF", false, 1);
  EXPECT_STREQ(out, "BOOT.ELF");
}

TEST(BrowserRowDetails, SizeFieldScalesByKilo) {
  struct Case {
    uint64_t size;
    const char* text;
  } cases[] = {
      {0, "    0 B"},
      {99999, "99999 B"},
      {100000, "   97KB"},
      {123456, "  120KB"},
      {3072, " 3072 B"},
      {uint64_t(5) << 40, " 5120GB"},
      {uint64_t(200) << 50, "  200PB"},
  };
  for (const Case& c : cases) {
    char out[kRowTextSize];
    // The number is right-aligned in five columns and stays in its unit while it fits. So 99999
    // stays in bytes, but 100000 becomes 100000 / 1024 = 97 KB, and 123456 truncates to 120 KB.
    formatSizeField(out, c.size);
    EXPECT_STREQ(out, c.text) << c.size;
  }
}

TEST(BrowserRowDetails, TimeFieldAndDashes) {
  DirEntry e{};
  std::strcpy(e.name, "rez.ico");
  e.mcTable.size = 46360;
  // Byte 1 holds the seconds, 2 the minutes, 3 the hours, 4 the day and 5 the month. Bytes 6 and 7
  // are the year, little-endian: 0x07E2 is 2018.
  const uint8_t modified[8] = {0, 9, 53, 23, 21, 4, 0xE2, 0x07};  // 2018-04-21 23:53:09
  std::memcpy(e.mcTable.modified, modified, 8);
  char out[kRowTextSize];
  // In these cases the third argument dashes both fields, the fourth turns the size on and the
  // fifth turns the time on.
  formatDetails(out, e, false, true, true);
  EXPECT_STREQ(out, "46360 B 2018.04.21 23:53:09");
  formatDetails(out, e, false, true, false);
  EXPECT_STREQ(out, "46360 B ----.--.-- --:--:--");
  formatDetails(out, e, true, true, true);
  EXPECT_STREQ(out, "----- B ----.--.-- --:--:--");
  // A year of 2256 or more is shown 256 smaller.
  const uint8_t late[8] = {0, 0, 0, 0, 1, 1, 0xD0, 0x08};  // 2256
  std::memcpy(e.mcTable.modified, late, 8);
  formatDetails(out, e, false, false, true);
  EXPECT_STREQ(out, "----- B 2000.01.01 00:00:00");
}

TEST(BrowserScrollBar, ThumbFollowsTheFirstRow) {
  // 26 rows of 416 pixels over 104 entries: the thumb covers a quarter.
  ScrollThumb t = scrollThumb(56, 416, 0, 26, 104);
  EXPECT_EQ(t.top, 52);
  // The track is 416 + 8 = 424 pixels and starts at 56 - 4 = 52. Showing 26 of 104 entries gives a
  // thumb of 424 * 26 / 104 = 106, ending at 158.
  EXPECT_EQ(t.bottom, 56 + 424 * 26 / 104 - 4);
  // First row 78 plus 26 rows reaches entry 104, the last page, so the thumb ends at the end of
  // the track.
  t = scrollThumb(56, 416, 78, 26, 104);
  EXPECT_EQ(t.bottom, 56 + 424 - 4);
}
