/*
 * Converts between host seconds and the console's 8-byte time stamp. The local and Japan
 * conversions break the seconds into calendar fields with localtime_r, or with gmtime_r after a
 * nine-hour shift. They pass the fields through consoleTimeFromTm to consoleTimePack, and
 * consoleTimeToLocal goes back through mktime. Local conversions are remembered per thread.
 */
#include "platform/host/system/console_time.h"

#include <cstring>
#include <ctime>

#include "platform/host/fileio/le_fields.h"

void consoleTimePack(int year, int month, int day, int hour, int minute, int second, uint8_t out[8]) {
  out[0] = 0;
  out[1] = static_cast<uint8_t>(second);
  out[2] = static_cast<uint8_t>(minute);
  out[3] = static_cast<uint8_t>(hour);
  out[4] = static_cast<uint8_t>(day);
  out[5] = static_cast<uint8_t>(month);
  out[6] = static_cast<uint8_t>(year & 0xFF);
  // A year of 2024 (0x07E8) is stored as 0xE8 then 0x07.
  out[7] = static_cast<uint8_t>((year >> 8) & 0xFF);
}

void consoleTimeFromTm(const struct tm& tm, int yearBase, uint8_t out[8]) {
  consoleTimePack(tm.tm_year + 1900 - yearBase, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                  tm.tm_sec > 59 ? 59 : tm.tm_sec, out);
}

void consoleTimeLocal(int64_t seconds, int yearBase, uint8_t out[8]) {
  // A listing converts the same few times again and again (a file's three
  // times, files written together): remember the last ones.
  struct Memo {
    int64_t seconds = -1;
    int yearBase = 0;
    uint8_t stamp[8] = {};
  };
  static thread_local Memo memo[4];
  static thread_local unsigned nextMemo = 0;
  for (const Memo& m : memo) {
    if (m.seconds == seconds && m.yearBase == yearBase) {
      std::memcpy(out, m.stamp, 8);
      return;
    }
  }
  time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  localtime_r(&t, &tm);
  consoleTimeFromTm(tm, yearBase, out);
  // Entries are replaced in turn, so a fifth new time overwrites the oldest.
  Memo& m = memo[nextMemo++ % 4];
  m.seconds = seconds;
  m.yearBase = yearBase;
  std::memcpy(m.stamp, out, 8);
}

void consoleTimeJapan(int64_t seconds, uint8_t out[8]) {
  // Adding nine hours and reading the result as UTC ignores the host's zone: 0 s gives 1970-01-01
  // 09:00:00.
  time_t t = static_cast<time_t>(seconds + 9 * 3600);
  struct tm tm {};
  gmtime_r(&t, &tm);
  consoleTimeFromTm(tm, 0, out);
}

int64_t consoleTimeToLocal(const uint8_t in[8], int yearBase) {
  struct tm tm {};
  tm.tm_sec = in[1];
  tm.tm_min = in[2];
  tm.tm_hour = in[3];
  tm.tm_mday = in[4] ? in[4] : 1;
  tm.tm_mon = in[5] ? in[5] - 1 : 0;
  tm.tm_year = getLe16(in + 6) + yearBase - 1900;
  // The value -1 lets mktime work out daylight saving for that date itself.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&tm));
}
