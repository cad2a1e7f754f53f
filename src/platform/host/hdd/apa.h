// The APA partition scheme of the internal hard disk, as it lies on the disk:
// 1024-byte partition headers chained from sector 0, sizes of 128 MB times a
// power of two, buddy-aligned. The chain is read into memory, changed there and
// written back with the header journal, so an interrupted update can be undone
// by the disk's own recovery.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

constexpr uint32_t kApaMagic = 0x00415041;       // "APA\0"
constexpr uint32_t kApaUnit = 0x40000;           // 128 MB in sectors
constexpr uint32_t kApaHeaderSectors = 2;
constexpr uint32_t kApaModver = 0x0205;
constexpr uint32_t kApaMaxSubs = 64;
constexpr uint32_t kApaGameHeaderSector = 0x808;  // from a main partition's start
constexpr uint32_t kApaAttrSector = 8;            // attribute area of a main partition
constexpr uint32_t kApaAttrSectors = 0x1FF8;
constexpr uint32_t kApaSystemSize = 0x400000;     // sectors the standard format needs

enum : uint16_t { APA_TYPE_FREE = 0, APA_TYPE_MBR = 0x0001, APA_TYPE_PFS = 0x0100, APA_TYPE_HDL = 0x1337 };

// One partition header exactly as stored; unknown bytes survive a rewrite.
struct ApaBlock {
  std::array<uint8_t, 1024> b{};

  uint32_t u32(size_t off) const;
  void setU32(size_t off, uint32_t v);
  uint16_t u16(size_t off) const;
  void setU16(size_t off, uint16_t v);

  uint32_t next() const { return u32(8); }
  uint32_t prev() const { return u32(12); }
  std::string id() const;  // up to 32 bytes, without the padding
  uint32_t start() const { return u32(64); }
  uint32_t length() const { return u32(68); }
  uint16_t type() const { return u16(72); }
  uint16_t flags() const { return u16(74); }
  uint32_t nsub() const { return u32(76); }
  const uint8_t* created() const { return &b[80]; }
  uint32_t mainStart() const { return u32(88); }
  uint32_t number() const { return u32(92); }
  uint32_t subStart(uint32_t k) const { return u32(512 + 8 * k); }
  uint32_t subLength(uint32_t k) const { return u32(516 + 8 * k); }

  bool isSub() const { return flags() & 1; }
  bool isFree() const { return type() == APA_TYPE_FREE; }
  bool isMain() const { return !isSub() && !isFree(); }

  void setId(std::string_view id);
  void setCreated(const uint8_t stamp[8]);
  uint32_t checksum() const;  // what the stored checksum should be
  void seal();                // stores the checksum
  bool valid() const;         // magic and checksum
};

// The chain in memory, in disk order (index 0 is __mbr).
struct ApaDisk {
  uint32_t totalSectors = 0;
  std::vector<ApaBlock> chain;
  std::map<uint32_t, std::array<uint8_t, 1024>> onDisk;  // headers as last read or written
  std::vector<uint32_t> newMains;                         // mains created since the load
};

enum class ApaState { NoDisk, Unformatted, Formatted };

// Largest piece size (sectors): the smallest power of two >= total/64, with
// the total raised to 0x04FFFFFF first, so it is at least 1 GB.
uint32_t apaPartMax(uint32_t totalSectors);

// A partition's open string, what follows "hdd0:": "NAME[,fpwd[,rpwd[,size,type]]]".
// The name and, for a create, size and type.
struct ApaOpenString {
  std::string id, size, type;
};
ApaOpenString apaParseOpenString(std::string_view text);

// A new id is 1-31 printable ASCII bytes without ',' or '/', no leading space,
// neither "." nor "..".
bool apaValidId(std::string_view id);

int apaFindMain(const ApaDisk& disk, std::string_view id);  // index or -1
int apaFindStart(const ApaDisk& disk, uint32_t start);      // index or -1
// True when every sub of the main is where its table says; else the partition
// is inaccessible.
bool apaPartitionIntact(const ApaDisk& disk, int mainIndex);
// Sectors of the main and all its subs.
uint64_t apaPartitionSectors(const ApaDisk& disk, int mainIndex);

// Operations on the chain in memory (nothing is written). now is the time
// stamp for changed headers. Results: >= 0 success, negative console error.
int apaFormat(ApaDisk* disk, uint32_t totalSectors, const uint8_t now[8]);
// Creates a main (plus subs for the rest) of sizeMb (rounded up to 128); the
// whole size or nothing. Returns the MB created.
int apaCreate(ApaDisk* disk, std::string_view id, uint32_t sizeMb, uint16_t type, const uint8_t now[8]);
// Adds subs worth extraMb to the main named id; the whole amount or nothing.
int apaExpand(ApaDisk* disk, std::string_view id, uint32_t extraMb, const uint8_t now[8]);
// Removes the last sub of a main.
int apaRemoveLastSub(ApaDisk* disk, std::string_view id, const uint8_t now[8]);
int apaRemove(ApaDisk* disk, std::string_view id, const uint8_t now[8]);
int apaRename(ApaDisk* disk, std::string_view oldId, std::string_view newId, const uint8_t now[8]);
// Links the chain in its order and seals every header.
void apaRelink(ApaDisk* disk);
// Headers whose bytes differ from what the disk holds (after apaRelink).
std::vector<const ApaBlock*> apaDirty(const ApaDisk& disk);

// The header that __mbr carries after a format.
ApaBlock apaMbrBlock(const uint8_t now[8]);
