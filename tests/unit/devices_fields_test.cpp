// The fields shared by the media: little-endian numbers and the console's 8-byte time.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <vector>

#include "platform/host/fileio/le_fields.h"
#include "platform/host/system/console_time.h"

namespace {

using Stamp = std::array<uint8_t, 8>;

// Each value is written at offsets 0, 1, 3 and 5 inside a buffer of 0xA5 bytes. This shows
// unaligned access works and only width bytes change, and the value must read back the same.
TEST(LeFields, ReadAndWriteAtAnyOffsetWithoutTouchingTheNeighbours) {
  struct Case {
    int width;
    uint64_t value;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {2, 0x1234, {0x34, 0x12}},
      {2, 0xFF00, {0x00, 0xFF}},
      {4, 0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {4, 0x80000001, {0x01, 0x00, 0x00, 0x80}},
      {4, 0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
      {8, 0x0123456789ABCDEFull, {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}},
      {8, 0x8000000000000000ull, {0, 0, 0, 0, 0, 0, 0, 0x80}},
  };
  for (const Case& c : cases) {
    for (size_t offset : {0u, 1u, 3u, 5u}) {
      SCOPED_TRACE("width " + std::to_string(c.width) + " offset " + std::to_string(offset));
      std::vector<uint8_t> buf(16, 0xA5);
      uint8_t* p = buf.data() + offset;
      if (c.width == 2) putLe16(p, static_cast<uint16_t>(c.value));
      if (c.width == 4) putLe32(p, static_cast<uint32_t>(c.value));
      if (c.width == 8) putLe64(p, c.value);
      std::vector<uint8_t> expected(16, 0xA5);
      std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<long>(offset));
      EXPECT_EQ(buf, expected);
      uint64_t back = c.width == 2 ? getLe16(p) : c.width == 4 ? getLe32(p) : getLe64(p);
      EXPECT_EQ(back, c.value);
    }
  }
}

// Converts seconds since the epoch into an 8-byte Japan-time stamp.
Stamp japan(int64_t seconds) {
  Stamp s;
  consoleTimeJapan(seconds, s.data());
  return s;
}

TEST(ConsoleTime, JapanTimeIsNineHoursAheadOfUtcWithTheYearLittleEndian) {
  // 1970-01-01 00:00:00 UTC, 2000-12-31 23:59:59 UTC, 2026-06-15 20:30:07 UTC
  EXPECT_EQ(japan(0), (Stamp{0, 0, 0, 9, 1, 1, 0xB2, 0x07}));
  // Nine hours ahead carries 23:59:59 past midnight into the next year: hour 8 on day 1 of month
  // 1.
  EXPECT_EQ(japan(978307199), (Stamp{0, 59, 59, 8, 1, 1, 0xD1, 0x07}));
  EXPECT_EQ(japan(1781555407), (Stamp{0, 7, 30, 5, 16, 6, 0xEA, 0x07}));
}

// Month 0 in tm becomes 1 in the stamp. Second 60 is stored as 59 so the stamp stays in the same
// minute.
TEST(ConsoleTime, BrokenDownTimeGivesMonthsFromOneAndKeepsALeapSecondInTheMinute) {
  struct tm tm {};
  tm.tm_year = 126;
  tm.tm_mon = 0;
  tm.tm_mday = 31;
  tm.tm_hour = 23;
  tm.tm_min = 59;
  tm.tm_sec = 60;
  Stamp s;
  consoleTimeFromTm(tm, 0, s.data());
  EXPECT_EQ(s, (Stamp{0, 59, 59, 23, 31, 1, 0xEA, 0x07}));
  tm.tm_mon = 11;
  tm.tm_sec = 0;
  consoleTimeFromTm(tm, 1900, s.data());  // the network host's years
  // With a year base of 1900, tm_year 126 is stored as is.
  EXPECT_EQ(s, (Stamp{0, 0, 59, 23, 31, 12, 126, 0}));
}

TEST(ConsoleTime, LocalTimeComesBackToTheSameSecondForEveryMonthAndYearBase) {
  for (int yearBase : {0, 1900}) {
    for (int year : {1999, 2026, 2100}) {
      for (int month = 1; month <= 12; ++month) {
        struct tm tm {};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = 15;
        tm.tm_hour = 12;  // far from any change of summer time
        tm.tm_min = 34;
        tm.tm_sec = 56;
        // -1 lets mktime decide whether summer time applies, so seconds is the local time of that
        // date.
        tm.tm_isdst = -1;
        int64_t seconds = mktime(&tm);
        Stamp s;
        consoleTimeLocal(seconds, yearBase, s.data());
        SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + " base " + std::to_string(yearBase));
        EXPECT_EQ(s[5], month);
        // The two year bytes hold the year less the base: 2026 with base 1900 is 126.
        EXPECT_EQ(s[6] | s[7] << 8, year - yearBase);
        EXPECT_EQ(consoleTimeToLocal(s.data(), yearBase), seconds);
      }
    }
  }
}

TEST(ConsoleTime, AZeroDayOrMonthReadsAsTheFirst) {
  Stamp zero{0, 0, 0, 12, 0, 0, 0xEA, 0x07};
  Stamp first{0, 0, 0, 12, 1, 1, 0xEA, 0x07};
  // A day or month of 0 reads the same as 1.
  EXPECT_EQ(consoleTimeToLocal(zero.data(), 0), consoleTimeToLocal(first.data(), 0));
}

}  // namespace
