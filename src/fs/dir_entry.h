// One directory entry as the browser, the paste engine and the viewer see it.
#pragma once
#include <cstddef>

#include "platform/mcserv.h"

// McTable is the card library's own directory-table record, so an entry's
// table can go to mcSetFileInfo and into PSU and backup files unchanged.
static_assert(offsetof(McTable, created) == 0);
static_assert(offsetof(McTable, modified) == 8);
static_assert(offsetof(McTable, size) == 16);
static_assert(offsetof(McTable, attr) == 20);
static_assert(offsetof(McTable, reserve1) == 22);
static_assert(offsetof(McTable, sizeHigh) == 24);
static_assert(offsetof(McTable, pdaAplNo) == 28);
static_assert(offsetof(McTable, entryName) == 32);

struct DirEntry {
  char name[256];   // entry name; a device name at the root; a command's text in MISC
  char title[128];  // Shift-JIS save title (64 bytes and a NUL), empty when none
  McTable mcTable;
};
static_assert(sizeof(DirEntry) == 448);
static_assert(offsetof(DirEntry, title) == 256);
static_assert(offsetof(DirEntry, mcTable) == 384);

// The two attribute bits anything tests, and the words written for devices
// that have no card attributes of their own.
enum : unsigned {
  kAttrFile = 0x10,
  kAttrFolder = 0x20,
  kAttrPlainFolder = 0x8427,
  kAttrPlainFile = 0x8497,
};

constexpr int kMaxDeviceEntries = 2046;  // what a device lister returns at most
constexpr int kMaxListing = 2048;        // the browser's array, ".." included

inline bool isFolder(const DirEntry& e) { return (e.mcTable.attr & kAttrFolder) != 0; }
inline bool isFile(const DirEntry& e) { return (e.mcTable.attr & kAttrFile) != 0; }
