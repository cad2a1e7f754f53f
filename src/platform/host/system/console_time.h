// The console's 8-byte time, as kept in file status records, memory-card
// entries, partition headers and PFS inodes:
//   [0] unused (0)  [1] second  [2] minute  [3] hour  [4] day 1..31
//   [5] month 1..12  [6..7] year, little-endian
//
// Each medium keeps its times in its own zone, and its callers choose:
//   memory cards            Japan time (UTC+9), whatever the host's zone
//   host folders (USB units, the network host, disc folders), the clock
//   (and so PFS and partition stamps)          the host's local time
//   the network host        years counted from 1900 (yearBase 1900)
//   ISO images              the time recorded on the disc, as it is
#pragma once
#include <cstdint>

struct tm;

// Packs calendar fields as they are.
void consoleTimePack(int year, int month, int day, int hour, int minute, int second, uint8_t out[8]);

// From a broken-down host time (tm_year from 1900, tm_mon from 0); yearBase is
// subtracted from the year. A leap second (60) is kept as 59.
void consoleTimeFromTm(const struct tm& tm, int yearBase, uint8_t out[8]);

// Host seconds in the host's local time.
void consoleTimeLocal(int64_t seconds, int yearBase, uint8_t out[8]);

// Host seconds in Japan time (UTC+9), the memory card's time.
void consoleTimeJapan(int64_t seconds, uint8_t out[8]);

// Host seconds from a time in the host's local time; a day or month of 0
// counts as the first.
int64_t consoleTimeToLocal(const uint8_t in[8], int yearBase);
