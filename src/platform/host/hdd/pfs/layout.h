// The PFS file system's records as they lie inside a partition: the super
// block, segment descriptors, inodes and indirect segment lists, all
// little-endian, plus the sizes derived from a piece's length.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/host/fileio/le_fields.h"

namespace pfs {

constexpr uint32_t kSuperMagic = 0x50465300;
constexpr uint32_t kInodeMagic = 0x53454744;  // "DGES"
constexpr uint32_t kListMagic = 0x53454749;   // "IGES"
constexpr uint32_t kLogMagic = 0x5046534C;    // "LSFP"
constexpr uint32_t kSuperSector = 0x2000;     // of the main piece; the backup follows
constexpr uint32_t kVersion = 3;
constexpr uint32_t kModver = 0x0202;
constexpr uint32_t kZoneSize = 8192;
constexpr uint32_t kMaxSubs = 64;
constexpr uint32_t kInodeSlots = 114;  // entries held by the inode itself
constexpr uint32_t kListSlots = 123;   // entries of one indirect list, its own zone first
constexpr uint32_t kMaxCount = 65535;  // zones of one segment
constexpr uint32_t kRecord = 512;      // directory record
constexpr uint32_t kMaxName = 255;
// Directories are read whole: one larger than this (some 100,000 entries) is
// taken for damage rather than read into memory.
constexpr uint64_t kMaxDirBytes = 32ull << 20;

constexpr uint16_t kModeType = 0xF000;
constexpr uint16_t kModeDir = 0x1000;
constexpr uint16_t kModeFile = 0x2000;
constexpr uint16_t kModeLink = 0x4000;
constexpr uint16_t kAttrClosed = 0x0080;
constexpr uint16_t kAttrSubdir = 0x0020;

// Inode offsets.
constexpr size_t kInSelf = 0x008, kInNext = 0x010, kInLast = 0x018, kInData = 0x028;
constexpr size_t kInMode = 0x3B8, kInAttr = 0x3BA, kInUid = 0x3BC, kInGid = 0x3BE;
constexpr size_t kInAtime = 0x3C0, kInCtime = 0x3C8, kInMtime = 0x3D0, kInSize = 0x3D8;
constexpr size_t kInBlocks = 0x3E0, kInNumData = 0x3E4, kInSegdesc = 0x3E8, kInSubpart = 0x3EC;
// Indirect list offsets.
constexpr size_t kLiInode = 0x008, kLiNext = 0x010, kLiPrev = 0x018, kLiSlots = 0x028;

// A run of zones of one piece (sub 0 is the main).
struct Seg {
  uint32_t zone = 0;
  uint16_t sub = 0;
  uint16_t count = 0;
  bool operator==(const Seg&) const = default;
  bool operator<(const Seg& o) const { return sub != o.sub ? sub < o.sub : zone < o.zone; }
};
inline Seg getSeg(const uint8_t* p) { return {getLe32(p), getLe16(p + 4), getLe16(p + 6)}; }
inline void putSeg(uint8_t* p, Seg s) {
  putLe32(p, s.zone);
  putLe16(p + 4, s.sub);
  putLe16(p + 6, s.count);
}

using Block = std::array<uint8_t, 1024>;

struct Super {
  uint32_t magic = 0, version = 0, modver = 0, fsck = 0, zoneSize = 0, numSubs = 0;
  Seg log, root;
};
Super decodeSuper(const uint8_t* sector);
void encodeSuper(const Super& s, uint8_t sector[512]);
// 0 when the super block may be mounted on a partition of subsInPartition subs.
int checkSuper(const Super& s, uint32_t subsInPartition);

// Sum of the 255 words after the first: the checksum of inodes and lists.
uint32_t blockChecksum(const uint8_t* block);
inline void sealBlock(uint8_t* block) { putLe32(block, blockChecksum(block)); }

// Bitmap sectors and zones of a piece of `zones` zones (the driver's formula).
uint32_t bitmapSectors(uint32_t zones);
uint32_t bitmapZones(uint32_t zones, uint32_t sectorsPerZone);
// First bitmap sector of a piece, relative to its start.
inline uint32_t bitmapStart(uint32_t sub, uint32_t sectorsPerZone) {
  return sub == 0 ? kSuperSector + sectorsPerZone : sectorsPerZone;
}
// The zones an empty file system has in use at the start of a piece.
uint32_t reservedZones(uint32_t sub, uint32_t zones, uint32_t sectorsPerZone, uint32_t logCount);

// Minimum length of a directory entry with a name of n bytes.
inline uint32_t direntMin(uint32_t nameLen) { return (nameLen + 11) & ~3u; }

}  // namespace pfs
