// Inodes and their segment lists: loading with every check the format allows
// (magic, checksum, segments inside their pieces, no loops, no overlaps),
// the file's data stream as extents, growth and release of zones.
#pragma once
#include <string>
#include <vector>

#include "platform/host/hdd/pfs/bitmap.h"

namespace pfs {

struct Extent {
  Seg seg;
  uint64_t offset;  // of its first byte in the data stream
};

struct Inode {
  Seg self;                    // the inode's own zone (count 1)
  Block raw{};                 // the inode block as stored (fields below are views)
  std::vector<Seg> entries;    // every segment entry, entry 0 and list zones included
  std::vector<Block> lists;    // indirect list blocks as last read or written

  uint16_t mode() const { return getLe16(&raw[kInMode]); }
  uint16_t attr() const { return getLe16(&raw[kInAttr]); }
  uint64_t size() const { return getLe64(&raw[kInSize]); }
  bool isDir() const { return (mode() & kModeType) == kModeDir; }
  void setMode(uint16_t v) { putLe16(&raw[kInMode], v); }
  void setAttr(uint16_t v) { putLe16(&raw[kInAttr], v); }
  void setSize(uint64_t v) { putLe64(&raw[kInSize], v); }
  void setTimes(const uint8_t now[8]);
  // Zones of data the entries hold.
  uint64_t dataZones() const;
  std::vector<Extent> extents(uint32_t zoneSize) const;
};

// Entry index that is the n-th indirect list's own zone, for n >= 0.
inline size_t listEntry(size_t n) { return kInodeSlots + kListSlots * n; }
inline bool isListEntry(size_t i) { return i >= kInodeSlots && (i - kInodeSlots) % kListSlots == 0; }

// Reads and checks the inode at (sub, zone); -5 when anything is wrong.
int loadInode(const Volume& v, const Txn* pending, uint32_t sub, uint32_t zone, Inode* out);
// A fresh inode in zone `at`: a file (empty attribute area) or a directory
// (whose first record zone the caller adds).
Inode newInode(Seg at, uint16_t mode, uint16_t attr, const uint8_t now[8]);
// Puts the inode block and every changed list block into the transaction.
void stageInode(Txn& txn, uint32_t spz, Inode& n);

// Adds `zones` data zones to the inode (lists included), near `near`;
// -28 when the file system has not that many free zones.
int growInode(const Volume& v, Bitmap& bm, Inode& n, uint64_t zones);
// Takes one free zone, the first after near (then onwards through the pieces).
bool allocZone(Bitmap& bm, Seg near, Seg* out);
// Frees every zone but the inode's own; the inode keeps no data.
void truncateInode(Bitmap& bm, Inode& n);
// Frees every zone of the inode, its own included.
void releaseInode(Bitmap& bm, const Inode& n);

// The empty extended attribute area of a file.
void emptyAttributeArea(uint8_t out[1024]);

}  // namespace pfs
