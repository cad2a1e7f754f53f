/*
 * Reads and writes APA headers as raw little-endian fields at fixed byte offsets, computes and
 * checks their checksum, parses open strings and ids, and answers questions about the chain in
 * memory: which main carries an id, whether a main's sub table matches the sub headers, and how
 * many sectors a partition spans. apaRelink rewrites the links and seals every header. apaDirty
 * then compares each header with the bytes last read or written, so only changed headers need
 * writing.
 */
#include "platform/host/hdd/apa.h"

#include <cstring>

#include "platform/host/fileio/le_fields.h"

uint32_t ApaBlock::u32(size_t off) const { return getLe32(&b[off]); }
void ApaBlock::setU32(size_t off, uint32_t v) { putLe32(&b[off], v); }
uint16_t ApaBlock::u16(size_t off) const { return getLe16(&b[off]); }
void ApaBlock::setU16(size_t off, uint16_t v) { putLe16(&b[off], v); }

// The id field is 32 bytes from offset 16, and strnlen stops at the first zero byte, so a full
// 32-byte id without a terminator is still read whole.
std::string ApaBlock::id() const {
  const char* p = reinterpret_cast<const char*>(&b[16]);
  return std::string(p, strnlen(p, 32));
}

void ApaBlock::setId(std::string_view id) {
  std::memset(&b[16], 0, 32);
  std::memcpy(&b[16], id.data(), id.size() < 32 ? id.size() : 32);
}

void ApaBlock::setCreated(const uint8_t stamp[8]) { std::memcpy(&b[80], stamp, 8); }

// Sums every 32-bit word except word 0, which holds the stored checksum itself, and wraps modulo
// 2^32.
uint32_t ApaBlock::checksum() const {
  uint32_t sum = 0;
  for (size_t off = 4; off < 1024; off += 4) sum += u32(off);
  return sum;
}

void ApaBlock::seal() { setU32(0, checksum()); }

bool ApaBlock::valid() const { return u32(4) == kApaMagic && u32(0) == checksum(); }

// Example: 0x10000000 sectors gives want 0x400000, reached from 0x40000 after four doublings. Any
// disk below 0x04FFFFFF sectors gives want 0x13FFFF, so 0x200000 is returned.
uint32_t apaPartMax(uint32_t totalSectors) {
  uint32_t t = totalSectors < 0x04FFFFFF ? 0x04FFFFFF : totalSectors;
  uint32_t want = t >> 6;
  uint32_t p = kApaUnit;
  while (p < want && p < 0x80000000u) p <<= 1;
  return p;
}

// Splits at every comma, so "NAME,a,b,1G,PFS" yields size "1G" and type "PFS". With fewer than
// five fields only the id is set, and an empty text yields an empty id.
ApaOpenString apaParseOpenString(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  for (;;) {
    size_t comma = text.find(',', pos);
    parts.push_back(text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  ApaOpenString o;
  o.id = parts[0];
  if (parts.size() >= 5) {
    o.size = parts[3];
    o.type = parts[4];
  }
  return o;
}

bool apaValidId(std::string_view id) {
  if (id.empty() || id.size() > 31 || id[0] == ' ' || id == "." || id == "..") return false;
  for (unsigned char c : id)
    if (c < 0x20 || c > 0x7E || c == ',' || c == '/') return false;
  return true;
}

int apaFindMain(const ApaDisk& disk, std::string_view id) {
  if (id.empty() || id.size() > 32) return -1;
  for (size_t i = 0; i < disk.chain.size(); i++) {
    const ApaBlock& h = disk.chain[i];
    if (h.isMain() && h.id() == id) return static_cast<int>(i);
  }
  return -1;
}

int apaFindStart(const ApaDisk& disk, uint32_t start) {
  for (size_t i = 0; i < disk.chain.size(); i++)
    if (disk.chain[i].start() == start) return static_cast<int>(i);
  return -1;
}

// The count check catches stray subs that point at this main. The loop then requires each table
// entry to name a sub of this main numbered k+1 with the recorded length.
bool apaPartitionIntact(const ApaDisk& disk, int mainIndex) {
  if (mainIndex < 0 || static_cast<size_t>(mainIndex) >= disk.chain.size()) return false;
  const ApaBlock& m = disk.chain[mainIndex];
  if (m.nsub() > kApaMaxSubs) return false;
  uint32_t counted = 0;
  for (const ApaBlock& h : disk.chain)
    if (h.isSub() && h.mainStart() == m.start()) counted++;
  if (counted != m.nsub()) return false;
  for (uint32_t k = 0; k < m.nsub(); k++) {
    int s = apaFindStart(disk, m.subStart(k));
    if (s < 0) return false;
    const ApaBlock& sub = disk.chain[s];
    if (!sub.isSub() || sub.mainStart() != m.start() || sub.number() != k + 1 || sub.length() != m.subLength(k))
      return false;
  }
  return true;
}

uint64_t apaPartitionSectors(const ApaDisk& disk, int mainIndex) {
  const ApaBlock& m = disk.chain[mainIndex];
  uint64_t total = m.length();
  for (uint32_t k = 0; k < m.nsub() && k < kApaMaxSubs; k++) total += m.subLength(k);
  return total;
}

// The last header's next is 0, the start of __mbr, and __mbr's previous is the last header's
// start, so the links form a ring. A lone header gets 0 for both.
void apaRelink(ApaDisk* disk) {
  auto& c = disk->chain;
  for (size_t i = 0; i < c.size(); i++) {
    c[i].setU32(8, i + 1 < c.size() ? c[i + 1].start() : 0);
    c[i].setU32(12, i > 0 ? c[i - 1].start() : (c.size() > 1 ? c.back().start() : 0));
    c[i].seal();
  }
}

std::vector<const ApaBlock*> apaDirty(const ApaDisk& disk) {
  std::vector<const ApaBlock*> out;
  for (const ApaBlock& h : disk.chain) {
    auto it = disk.onDisk.find(h.start());
    if (it == disk.onDisk.end() || it->second != h.b) out.push_back(&h);
  }
  return out;
}

ApaBlock apaMbrBlock(const uint8_t now[8]) {
  // The lock the console's own format puts on __mbr: "sce_mbr" encrypted with the id.
  static const uint8_t kLock[8] = {0x8b, 0xbd, 0x61, 0x61, 0x7b, 0x39, 0xff, 0xa5};
  ApaBlock h;
  h.setU32(4, kApaMagic);
  h.setId("__mbr");
  std::memcpy(&h.b[48], kLock, 8);
  std::memcpy(&h.b[56], kLock, 8);
  h.setU32(64, 0);
  h.setU32(68, kApaUnit);
  h.setU16(72, APA_TYPE_MBR);
  h.setCreated(now);
  std::memcpy(&h.b[256], "Sony Computer Entertainment Inc.", 32);
  h.setU32(288, 2);
  std::memcpy(&h.b[296], now, 8);
  return h;
}
