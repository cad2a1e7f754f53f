// Row texts of the browser list.
#include "browser/entry_format.h"

#include <cstdio>
#include <cstring>

#include "fs/dir_entry.h"

void cutEntryName(char* out, const char* name, bool folder, int showMode) {
  // With details, a 60-character file name keeps 48 characters and a '~' (length 49); a folder
  // keeps 47, then '~' and '/'.
  int limit = showMode == 0 ? 81 : 49;
  if (folder) --limit;
  int length = int(std::strlen(name));
  if (length > limit) {
    std::memcpy(out, name, size_t(limit - 1));
    out[limit - 1] = '~';
    length = limit;
  } else {
    std::memcpy(out, name, size_t(length));
  }
  if (folder) out[length++] = '/';
  out[length] = '\0';
}

void formatSizeField(char* out, uint64_t size) {
  static const char kScale[] = " KMGTP";
  int shifts = 0;
  // 123456789 bytes shift to 120563, then to 117, giving "  117MB". Shifting stops after five
  // steps ('P') even when the value is still large.
  while (size >= 100000 && shifts < 5) {
    size >>= 10;
    ++shifts;
  }
  std::snprintf(out, kRowTextSize, "%5u%cB", unsigned(size), kScale[shifts]);
}

void formatTimeField(char* out, const uint8_t time[8]) {
  // The year is little-endian in bytes 6 and 7, month to second in bytes 5 down to 1; byte 0 is
  // not shown.
  int year = time[6] | time[7] << 8;
  if (year >= 2256) year -= 256;
  std::snprintf(out, kRowTextSize, " %04d.%02d.%02d %02d:%02d:%02d", year, time[5], time[4], time[3],
                time[2], time[1]);
}

uint64_t entrySize(const DirEntry& entry) {
  return uint64_t(entry.mcTable.sizeHigh) << 32 | entry.mcTable.size;
}

void formatDetails(char* out, const DirEntry& entry, bool parentRow, bool sizesValid, bool timesValid) {
  char size[kRowTextSize];
  char time[kRowTextSize];
  if (parentRow || !sizesValid)
    std::snprintf(size, sizeof size, "----- B");
  else
    formatSizeField(size, entrySize(entry));
  if (parentRow || !timesValid)
    std::snprintf(time, sizeof time, " ----.--.-- --:--:--");
  else
    formatTimeField(time, entry.mcTable.modified);
  // Precisions cap the size part at 16 characters and the time part at 40.
  std::snprintf(out, kRowTextSize, "%.16s%.40s", size, time);
}

ScrollThumb scrollThumb(int listTop, int listHeight, int first, int rows, int count) {
  if (count <= 0) return {listTop, listTop};
  const int span = listHeight + 8;
  // With listTop 40, height 352, first 0, rows 22 and count 44, the span is 360 and the thumb runs
  // from 36 to 216. An empty list gives a zero-height thumb at listTop.
  return {listTop + span * first / count - 4, listTop + span * (first + rows) / count - 4};
}
