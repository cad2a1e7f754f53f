// The texts of one browser row: the name cut to its column, the size field and
// the time field of the details column.
#pragma once
#include <cstddef>
#include <cstdint>

struct DirEntry;

constexpr size_t kRowTextSize = 96;

// The name as the row shows it: limit 81 characters in Filename view (showMode
// 0), 49 with details, one less for folders; a longer name keeps limit - 1
// characters and ends in '~'; folders end in '/'.
void cutEntryName(char* out, const char* name, bool folder, int showMode);

// "%5u%cB": sizes of 100000 or more are shifted right by 10 bits until below
// 100000, the character from " KMGTP" by the number of shifts.
void formatSizeField(char* out, uint64_t size);
// " YYYY.MM.DD hh:mm:ss" from a card time (a year of 2256 or more shows 256 less).
void formatTimeField(char* out, const uint8_t time[8]);
// The whole details column of an entry: size and modification time, or dashes
// for the ".." row and where the listing has no valid sizes or times.
void formatDetails(char* out, const DirEntry& entry, bool parentRow, bool sizesValid, bool timesValid);

// The entry's 64-bit size (size and sizeHigh of its table).
uint64_t entrySize(const DirEntry& entry);

// The thumb of the scroll bar: top and bottom y.
struct ScrollThumb {
  int top;
  int bottom;
};
ScrollThumb scrollThumb(int listTop, int listHeight, int first, int rows, int count);
