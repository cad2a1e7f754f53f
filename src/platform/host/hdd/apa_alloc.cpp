// Placing, freeing, renaming and formatting partitions on the chain in memory.
#include <cstring>

#include "platform/fileio.h"
#include "platform/host/hdd/apa.h"

namespace {

// Zero is rejected explicitly because 0 & (0 - 1) is also 0.
bool isPow2(uint32_t v) { return v && !(v & (v - 1)); }

// Fields not set here stay zero, including the checksum, until the header is sealed.
ApaBlock makeHeader(uint32_t start, uint32_t length, uint16_t type, uint16_t flags, std::string_view id,
                    const uint8_t now[8]) {
  ApaBlock h;
  h.setU32(4, kApaMagic);
  h.setId(id);
  h.setU32(64, start);
  h.setU32(68, length);
  h.setU16(72, type);
  h.setU16(74, flags);
  h.setCreated(now);
  h.setU32(96, kApaModver);
  return h;
}

ApaBlock emptyHeader(uint32_t start, uint32_t length, const uint8_t now[8]) {
  return makeHeader(start, length, APA_TYPE_FREE, 0, "__empty", now);
}

// Describes the areas between chained headers that no header covers (left by
// tools that keep free space only in memory) with aligned free blocks, so the
// space can be used and freed blocks can merge.
void fillGaps(ApaDisk* disk, const uint8_t now[8]) {
  auto& c = disk->chain;
  uint32_t partMax = apaPartMax(disk->totalSectors);
  // Each insertion moves i onto the inserted block, so the next pass of the outer loop starts at
  // the next original header.
  for (size_t i = 0; i + 1 < c.size(); i++) {
    uint32_t pos = c[i].start() + c[i].length();
    uint32_t end = c[i + 1].start();
    while (pos < end) {
      uint32_t p = partMax;
      while (p >= kApaUnit && (pos % p || pos + p > end)) p >>= 1;
      if (p < kApaUnit) {
        // When less than a unit remains before end, this jumps past end and the loop stops.
        pos = (pos / kApaUnit + 1) * kApaUnit;  // a fragment below 128 MB stays undescribed
        continue;
      }
      c.insert(c.begin() + static_cast<long>(++i), emptyHeader(pos, p, now));
      pos += p;
    }
  }
}

// Puts a header of templ's kind and S sectors into the chain: into the smallest
// free block that holds it (halving it), else after the last header (padding
// to alignment with free blocks). Returns the index or a negative error.
int placePiece(ApaDisk* disk, uint32_t size, const ApaBlock& templ, const uint8_t now[8]) {
  auto& c = disk->chain;
  int best = -1;
  for (size_t i = 1; i < c.size(); i++) {
    const ApaBlock& h = c[i];
    // A candidate must be free, a power of two, large enough, and start on a multiple of size.
    // Index 0 is never considered.
    if (!h.isFree() || h.length() < size || !isPow2(h.length()) || h.start() % size) continue;
    if (best < 0 || h.length() < c[best].length()) best = static_cast<int>(i);
  }
  if (best >= 0) {
    // Each halving keeps the lower half as the candidate and inserts the upper half as a free
    // block right after it. So a free 0x100000 asked for 0x40000 leaves the piece, a free 0x40000
    // and a free 0x80000, in that start order.
    while (c[best].length() > size) {
      uint32_t half = c[best].length() / 2;
      c[best].setU32(68, half);
      c.insert(c.begin() + best + 1, emptyHeader(c[best].start() + half, half, now));
    }
    ApaBlock h = templ;
    h.setU32(64, c[best].start());
    h.setU32(68, size);
    c[best] = h;
    return best;
  }
  // Pads the chain's end up to a multiple of size with the largest aligned free blocks. Example:
  // end 0x40000 and size 0x100000 add pads of 0x40000 and 0x80000, and the piece then goes at
  // 0x100000.
  uint64_t end = static_cast<uint64_t>(c.back().start()) + c.back().length();
  std::vector<ApaBlock> pads;
  while (end % size) {
    uint32_t p = size / 2;
    while (p >= kApaUnit && end % p) p >>= 1;
    if (p < kApaUnit) return FIO_ENOSPC;
    pads.push_back(emptyHeader(static_cast<uint32_t>(end), p, now));
    end += p;
  }
  // Pads are appended only once the piece is known to fit, so a failure leaves the chain
  // unchanged.
  if (end + size > disk->totalSectors) return FIO_ENOSPC;
  for (auto& p : pads) c.push_back(p);
  ApaBlock h = templ;
  h.setU32(64, static_cast<uint32_t>(end));
  h.setU32(68, size);
  c.push_back(h);
  return static_cast<int>(c.size() - 1);
}

// Returns the largest power of two, starting at one unit, that does not exceed sectors. For fewer
// sectors than a unit it still returns one unit.
uint32_t largestPiece(uint64_t sectors) {
  uint32_t p = kApaUnit;
  while (static_cast<uint64_t>(p) * 2 <= sectors && p < 0x80000000u) p <<= 1;
  return p;
}

// Adds subs worth `remaining` sectors to the main at mainStart, each no larger
// than the one before (starting at `cap`); stepping down when a size does not fit.
int addSubs(ApaDisk* disk, uint32_t mainStart, uint64_t remaining, uint32_t cap, const uint8_t now[8]) {
  while (remaining > 0) {
    // The main is looked up afresh on every pass because placePiece inserts headers and shifts
    // indexes.
    int mi = apaFindStart(*disk, mainStart);
    if (disk->chain[mi].nsub() >= kApaMaxSubs) return FIO_EFBIG;
    // Example: remaining 0x300000 with cap 0x200000 places 0x200000, then the remaining 0x100000
    // places 0x100000.
    uint32_t size = largestPiece(remaining < cap ? remaining : cap);
    ApaBlock templ = makeHeader(0, 0, disk->chain[mi].type(), 1, "", now);
    templ.setU32(88, mainStart);
    templ.setU32(92, disk->chain[mi].nsub() + 1);
    int placed = FIO_ENOSPC;
    while (size >= kApaUnit && (placed = placePiece(disk, size, templ, now)) < 0) size >>= 1;
    if (placed < 0) return FIO_ENOSPC;
    // Looked up again because placePiece may have inserted headers before the main, so the earlier
    // index and reference no longer hold.
    mi = apaFindStart(*disk, mainStart);
    ApaBlock& m = disk->chain[mi];
    uint32_t k = m.nsub();
    m.setU32(512 + 8 * k, disk->chain[placed].start());
    m.setU32(516 + 8 * k, size);
    m.setU32(76, k + 1);
    remaining = remaining > size ? remaining - size : 0;
    cap = size;
  }
  return 0;
}

// Example: 200 MB becomes 2 units, that is 0x80000 sectors (256 MB), and 0 stays 0.
uint64_t roundedSectors(uint32_t mb) {
  uint64_t units = (static_cast<uint64_t>(mb) + 127) / 128;
  return units * kApaUnit;
}

// Frees one header: the last one vanishes into the tail (with free blocks
// before it); any other becomes a free block, merged with free buddies.
void freeBlock(ApaDisk* disk, size_t idx, const uint8_t now[8]) {
  auto& c = disk->chain;
  // Dropping the last header also drops the free headers that now end the chain, leaving that
  // space as undescribed tail. placePiece's append path reuses the tail, and __mbr at index 0 is
  // always kept.
  if (idx == c.size() - 1) {
    c.pop_back();
    while (c.size() > 1 && c.back().isFree()) c.pop_back();
    return;
  }
  // Buddy rule: the blocks are contiguous, their sum is a power of two of at most 0x1FFFFF
  // sectors, and the first starts on a multiple of that sum. Free 0x40000 blocks at 0x80000 and
  // 0xC0000 merge, but those at 0x40000 and 0x80000 do not.
  auto mergeable = [&](size_t a, size_t b) {
    uint64_t l = static_cast<uint64_t>(c[a].length()) + c[b].length();
    return c[a].start() + c[a].length() == c[b].start() && l <= 0x1FFFFF && isPow2(static_cast<uint32_t>(l)) &&
           c[a].start() % l == 0;
  };
  bool keepStamp = false, merged = false;
  // idx > 1 keeps __mbr at index 0 from ever absorbing a block.
  while (idx > 1 && c[idx - 1].isFree() && mergeable(idx - 1, idx)) {
    c[idx - 1].setU32(68, c[idx - 1].length() + c[idx].length());
    c.erase(c.begin() + static_cast<long>(idx));
    idx--;
    keepStamp = merged = true;
  }
  while (idx + 1 < c.size() && c[idx + 1].isFree() && mergeable(idx, idx + 1)) {
    c[idx].setU32(68, c[idx].length() + c[idx + 1].length());
    c.erase(c.begin() + static_cast<long>(idx) + 1);
    merged = true;
  }
  uint8_t stamp[8];
  // A block merged into an earlier free neighbour keeps that neighbour's creation stamp; otherwise
  // the freed block is stamped now.
  std::memcpy(stamp, keepStamp && merged ? c[idx].created() : now, 8);
  c[idx] = emptyHeader(c[idx].start(), c[idx].length(), stamp);
}

}  // namespace

// Builds a fresh chain so a failure leaves disk untouched. onDisk is carried over so apaDirty
// still compares against the real disk. The four system mains get 0x40000, 0x80000, 0x100000 and
// 0x200000 sectors, appended right after __mbr and ending at 0x400000.
int apaFormat(ApaDisk* disk, uint32_t totalSectors, const uint8_t now[8]) {
  if (totalSectors < kApaSystemSize) return FIO_ENOSPC;
  ApaDisk fresh;
  fresh.totalSectors = totalSectors;
  fresh.onDisk = disk->onDisk;
  fresh.chain.push_back(apaMbrBlock(now));
  uint32_t partMax = apaPartMax(totalSectors);
  uint32_t size = kApaUnit;
  for (const char* id : {"__net", "__system", "__sysconf", "__common"}) {
    int r = placePiece(&fresh, size, makeHeader(0, 0, APA_TYPE_PFS, 0, id, now), now);
    if (r < 0) return r;
    fresh.newMains.push_back(fresh.chain[r].start());
    if (size < partMax) size <<= 1;
  }
  *disk = std::move(fresh);
  return 0;
}

int apaCreate(ApaDisk* disk, std::string_view id, uint32_t sizeMb, uint16_t type, const uint8_t now[8]) {
  if (!apaValidId(id) || sizeMb == 0 || type == APA_TYPE_FREE) return FIO_EINVAL;
  if (apaFindMain(*disk, id) >= 0) return FIO_EEXIST;
  uint64_t want = roundedSectors(sizeMb);
  uint32_t partMax = apaPartMax(disk->totalSectors);
  // A main plus 64 subs, each at most partMax, bounds any partition.
  if (want > static_cast<uint64_t>(partMax) * (kApaMaxSubs + 1)) return FIO_EFBIG;
  // Works on a copy so an ENOSPC or EFBIG from placing or addSubs leaves the caller's disk
  // unchanged.
  ApaDisk work = *disk;
  fillGaps(&work, now);
  uint32_t size = largestPiece(want < partMax ? want : partMax);
  int placed = FIO_ENOSPC;
  ApaBlock templ = makeHeader(0, 0, type, 0, id, now);
  while (size >= kApaUnit && (placed = placePiece(&work, size, templ, now)) < 0) size >>= 1;
  if (placed < 0) return FIO_ENOSPC;
  uint32_t mainStart = work.chain[placed].start();
  int r = addSubs(&work, mainStart, want - size, size, now);
  if (r < 0) return r;
  work.newMains.push_back(mainStart);
  *disk = std::move(work);
  // 2048 sectors of 512 bytes make one MB, so the rounded size is returned: 200 requested gives
  // 256.
  return static_cast<int>(want / 2048);
}

int apaExpand(ApaDisk* disk, std::string_view id, uint32_t extraMb, const uint8_t now[8]) {
  int mi = apaFindMain(*disk, id);
  if (mi < 0) return FIO_ENOENT;
  if (extraMb == 0) return FIO_EINVAL;
  if (!apaPartitionIntact(*disk, mi)) return FIO_EIO;
  uint64_t want = roundedSectors(extraMb);
  ApaDisk work = *disk;
  fillGaps(&work, now);
  // Sub sizes may start at partMax, whatever the main's own size.
  int r = addSubs(&work, disk->chain[mi].start(), want, apaPartMax(disk->totalSectors), now);
  if (r < 0) return r;
  *disk = std::move(work);
  return static_cast<int>(want / 2048);
}

int apaRemoveLastSub(ApaDisk* disk, std::string_view id, const uint8_t now[8]) {
  int mi = apaFindMain(*disk, id);
  if (mi < 0) return FIO_ENOENT;
  if (!apaPartitionIntact(*disk, mi)) return FIO_EIO;
  ApaBlock& m = disk->chain[mi];
  if (m.nsub() == 0) return FIO_ENOENT;
  // The start is read before the count shrinks. The dropped table entry's bytes remain in the
  // header but lie beyond nsub.
  uint32_t subStart = m.subStart(m.nsub() - 1);
  m.setU32(76, m.nsub() - 1);
  freeBlock(disk, static_cast<size_t>(apaFindStart(*disk, subStart)), now);
  return 0;
}

int apaRemove(ApaDisk* disk, std::string_view id, const uint8_t now[8]) {
  int mi = apaFindMain(*disk, id);
  if (mi < 0) return FIO_ENOENT;
  // __mbr and every id starting with "__" cannot be removed.
  if (mi == 0 || id.substr(0, 2) == "__") return FIO_EACCES;
  if (!apaPartitionIntact(*disk, mi)) return FIO_EIO;
  uint32_t mainStart = disk->chain[mi].start();
  std::vector<uint32_t> subs;
  for (uint32_t k = 0; k < disk->chain[mi].nsub(); k++) subs.push_back(disk->chain[mi].subStart(k));
  // Subs are freed from the last table entry back, and then the main. Each start is looked up
  // again because freeing erases and merges headers and shifts indexes.
  disk->chain[mi].setU32(76, 0);
  for (auto it = subs.rbegin(); it != subs.rend(); ++it)
    freeBlock(disk, static_cast<size_t>(apaFindStart(*disk, *it)), now);
  freeBlock(disk, static_cast<size_t>(apaFindStart(*disk, mainStart)), now);
  return 0;
}

int apaRename(ApaDisk* disk, std::string_view oldId, std::string_view newId, const uint8_t now[8]) {
  int mi = apaFindMain(*disk, oldId);
  if (mi < 0) return FIO_ENOENT;
  if (mi == 0 || oldId.substr(0, 2) == "__") return FIO_EACCES;
  if (!apaValidId(newId)) return FIO_EINVAL;
  // Renaming to the same id succeeds without touching the header.
  if (oldId == newId) return 0;
  if (apaFindMain(*disk, newId) >= 0) return FIO_EEXIST;
  disk->chain[mi].setId(newId);
  // A rename also restamps the main's creation time.
  disk->chain[mi].setCreated(now);
  return 0;
}
