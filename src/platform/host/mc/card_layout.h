// The on-card structures of the memory-card file system: geometry, superblock,
// FAT values and the 512-byte directory entry, all little-endian.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/host/fileio/le_fields.h"

namespace mcfs {

constexpr uint32_t kClusterSize = 1024;
constexpr uint32_t kPagesPerCluster = 2;
constexpr uint32_t kPagesPerBlock = 16;
constexpr uint32_t kClustersPerBlock = kPagesPerBlock / kPagesPerCluster;
constexpr uint32_t kFatPerCluster = kClusterSize / 4;
constexpr uint32_t kEntrySize = 512;
constexpr uint32_t kNameMax = 32;
constexpr uint32_t kClusters8MB = 8192;

constexpr uint32_t kFatEnd = 0xFFFFFFFF;
constexpr uint32_t kFatFree = 0x7FFFFFFF;
constexpr uint32_t kFatUsed = 0x80000000;
constexpr uint32_t kNoCluster = 0xFFFFFFFF;

constexpr char kMagic[] = "Sony PS2 Memory Card Format ";
constexpr size_t kMagicLen = 28;

// Mode bits of a directory entry.
enum : uint16_t {
  MODE_READ = 0x0001,
  MODE_WRITE = 0x0002,
  MODE_EXEC = 0x0004,
  MODE_PROTECTED = 0x0008,
  MODE_FILE = 0x0010,
  MODE_DIR = 0x0020,
  MODE_CLOSED = 0x0080,
  MODE_0400 = 0x0400,
  MODE_PDA = 0x0800,
  MODE_PS1 = 0x1000,
  MODE_HIDDEN = 0x2000,
  MODE_EXISTS = 0x8000,
};
constexpr uint16_t kModeNewDir = 0x8427;
constexpr uint16_t kModeNewFile = 0x8417;
constexpr uint16_t kModeRootParent = 0xA426;

// The superblock fields the file system works with (page 0).
struct Superblock {
  uint16_t pageLen = 0, pagesPerCluster = 0, pagesPerBlock = 0;
  uint32_t clustersPerCard = 0, allocOffset = 0, allocEnd = 0, rootCluster = 0;
  uint32_t backupBlock1 = 0, backupBlock2 = 0;
  uint32_t ifcList[32] = {};
  int32_t badBlocks[32] = {};
  uint8_t cardType = 0, cardFlags = 0;
};

// True when the page carries the magic; fills *sb from it.
bool parseSuperblock(const uint8_t* page, Superblock* sb);
// A freshly formatted card's superblock page for the given size.
void buildSuperblock(uint32_t clustersPerCard, uint8_t page[512]);

// A directory entry as stored on the card.
struct Entry {
  std::array<uint8_t, kEntrySize> raw{};

  uint16_t mode() const { return getLe16(&raw[0x00]); }
  void setMode(uint16_t m) { putLe16(&raw[0x00], m); }
  uint16_t reserve1() const { return getLe16(&raw[0x02]); }
  uint32_t length() const { return getLe32(&raw[0x04]); }
  void setLength(uint32_t v) { putLe32(&raw[0x04], v); }
  const uint8_t* created() const { return &raw[0x08]; }
  void setCreated(const uint8_t t[8]) { std::memcpy(&raw[0x08], t, 8); }
  uint32_t cluster() const { return getLe32(&raw[0x10]); }
  void setCluster(uint32_t v) { putLe32(&raw[0x10], v); }
  uint32_t dirEntry() const { return getLe32(&raw[0x14]); }
  void setDirEntry(uint32_t v) { putLe32(&raw[0x14], v); }
  const uint8_t* modified() const { return &raw[0x18]; }
  void setModified(const uint8_t t[8]) { std::memcpy(&raw[0x18], t, 8); }
  uint32_t attr() const { return getLe32(&raw[0x20]); }
  void setAttr(uint32_t v) { putLe32(&raw[0x20], v); }

  // The name: at most 32 bytes, NUL-terminated when shorter.
  std::string_view name() const {
    const char* p = reinterpret_cast<const char*>(&raw[0x40]);
    return {p, strnlen(p, kNameMax)};
  }
  void setName(std::string_view n) {
    std::memset(&raw[0x40], 0, kNameMax);
    std::memcpy(&raw[0x40], n.data(), n.size() < kNameMax ? n.size() : kNameMax);
  }

  bool exists() const { return mode() & MODE_EXISTS; }
  bool isDir() const { return mode() & MODE_DIR; }
  bool isFile() const { return (mode() & MODE_FILE) && !(mode() & MODE_DIR); }
};

// Card time: [0] 0, [1] second, [2] minute, [3] hour, [4] day, [5] month, [6..7] year.
// Cards keep Japan time (UTC+9) whatever the console's own zone.
using TimeFn = void (*)(uint8_t out[8]);
void cardTimeNow(uint8_t out[8]);

}  // namespace mcfs
