/*
 * Loads, builds, stores and resizes inodes made of zone segments. loadInode reads the inode block,
 * follows its chain of indirect list blocks checking every link, then checks the whole segment set
 * before handing back an Inode. stageInode turns the entries vector back into the inode block and
 * list blocks inside a Txn. growInode, truncateInode and releaseInode change only the in-memory
 * Bitmap and entries, so the caller must stage the inode and apply the transaction afterwards.
 * Entry 0 is always the inode's own zone, and list zones sit among the entries at listEntry(n).
 */
#include "platform/host/hdd/pfs/inode.h"

#include <algorithm>
#include <set>

#include "platform/fileio.h"

namespace pfs {

void Inode::setTimes(const uint8_t now[8]) {
  std::memcpy(&raw[kInAtime], now, 8);
  std::memcpy(&raw[kInCtime], now, 8);
  std::memcpy(&raw[kInMtime], now, 8);
}

// Starts at 1 to skip the inode's own zone and skips list zones, so only data zones are counted.
uint64_t Inode::dataZones() const {
  uint64_t total = 0;
  for (size_t i = 1; i < entries.size(); i++)
    if (!isListEntry(i)) total += entries[i].count;
  return total;
}

// Offsets advance by each data segment's bytes: with 4096-byte zones, segments of 2 and 3 zones
// start at 0 and 8192.
std::vector<Extent> Inode::extents(uint32_t zoneSize) const {
  std::vector<Extent> out;
  uint64_t offset = 0;
  for (size_t i = 1; i < entries.size(); i++) {
    if (isListEntry(i)) continue;
    out.push_back({entries[i], offset});
    offset += static_cast<uint64_t>(entries[i].count) * zoneSize;
  }
  return out;
}

namespace {

// Accepts only a single-zone segment inside the volume, reads its first KiB through the pending
// transaction when one is given (so staged blocks are seen), and requires the magic at byte 4 and
// the checksum at byte 0.
int readChecked(const Volume& v, const Txn* pending, Seg at, uint32_t magic, Block* out) {
  if (!v.validSeg(at) || at.count != 1) return FIO_EIO;
  uint32_t sector = at.zone * v.sectorsPerZone();
  int r = pending ? pending->read(v, at.sub, sector, out) : v.readBlock(at.sub, sector, out);
  if (r < 0) return FIO_EIO;
  if (getLe32(out->data() + 4) != magic || getLe32(out->data()) != blockChecksum(out->data())) return FIO_EIO;
  return 0;
}

}  // namespace

int loadInode(const Volume& v, const Txn* pending, uint32_t sub, uint32_t zone, Inode* out) {
  Inode n;
  // self is built before the range check; a sub above 0xFFFF would not fit the 16-bit field of a
  // Seg.
  n.self = {zone, static_cast<uint16_t>(sub), 1};
  if (sub > 0xFFFF) return FIO_EIO;
  int r = readChecked(v, pending, n.self, kInodeMagic, &n.raw);
  if (r < 0) return r;
  const uint8_t* p = n.raw.data();
  if (getSeg(p + kInSelf) != n.self) return FIO_EIO;
  uint32_t numData = getLe32(p + kInNumData), segdesc = getLe32(p + kInSegdesc);
  uint64_t totalZones = 0;
  for (uint32_t s = 0; s < v.pieces().size(); s++) totalZones += v.zones(s);
  // numData bounds the entries read below; more entries than zones in all pieces together cannot
  // be sound.
  if (numData < 1 || numData > totalZones) return FIO_EIO;
  // Entries past the inline slots go into list blocks, rounded up: numData = kInodeSlots +
  // kListSlots + 1 needs two lists.
  size_t listCount = numData > kInodeSlots ? (numData - kInodeSlots + kListSlots - 1) / kListSlots : 0;
  if (segdesc != 1 + listCount) return FIO_EIO;
  for (uint32_t i = 0; i < numData && i < kInodeSlots; i++) n.entries.push_back(getSeg(p + kInData + 8 * i));
  if (n.entries[0] != n.self) return FIO_EIO;
  Seg prev = n.self, cur = getSeg(p + kInNext);
  std::set<Seg> seen{n.self};
  // Each list must name this inode, point back to the previous block (the inode for the first
  // list) and hold its own zone in its first slot.
  for (size_t k = 0; k < listCount; k++) {
    Block list;
    if (!seen.insert(cur).second) return FIO_EIO;  // a list chain that loops
    if ((r = readChecked(v, pending, cur, kListMagic, &list)) < 0) return r;
    const uint8_t* l = list.data();
    if (getSeg(l + kLiInode) != n.self || getSeg(l + kLiPrev) != prev || getSeg(l + kLiSlots) != cur)
      return FIO_EIO;
    for (uint32_t s = 0; s < kListSlots && n.entries.size() < numData; s++)
      n.entries.push_back(getSeg(l + kLiSlots + 8 * s));
    n.lists.push_back(list);
    prev = cur;
    cur = getSeg(l + kLiNext);
  }
  // Every segment inside its piece, none overlapping another, the counts adding up.
  uint64_t blocks = 0;
  std::vector<Seg> sorted;
  for (const Seg& s : n.entries) {
    if (!v.validSeg(s)) return FIO_EIO;
    blocks += s.count;
    sorted.push_back(s);
  }
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 1; i < sorted.size(); i++)
    if (sorted[i].sub == sorted[i - 1].sub && sorted[i - 1].zone + sorted[i - 1].count > sorted[i].zone)
      return FIO_EIO;
  if (blocks != getLe32(p + kInBlocks)) return FIO_EIO;
  // Data zones are all zones minus the inode and its list zones, and they must be able to hold the
  // recorded size.
  if ((blocks - segdesc) * v.zoneSize() < n.size()) return FIO_EIO;
  uint16_t type = n.mode() & kModeType;
  if (type != kModeDir && type != kModeFile && type != kModeLink) return FIO_EIO;
  // A directory holds whole records, and at least one.
  if (n.isDir() && (n.size() % kRecord != 0 || n.size() == 0)) return FIO_EIO;
  *out = std::move(n);
  return 0;
}

// The size stays zero and only entry 0 exists; uid and gid are both set to 0xFFFF.
Inode newInode(Seg at, uint16_t mode, uint16_t attr, const uint8_t now[8]) {
  Inode n;
  n.self = at;
  n.entries.push_back(at);
  uint8_t* p = n.raw.data();
  putLe32(p + 4, kInodeMagic);
  putSeg(p + kInSelf, at);
  n.setMode(mode);
  n.setAttr(attr);
  putLe16(p + kInUid, 0xFFFF);
  putLe16(p + kInGid, 0xFFFF);
  n.setTimes(now);
  putLe32(p + kInSubpart, at.sub);
  return n;
}

// Rebuilds every count and link from entries, so callers only edit entries and size; unused inline
// slots are zeroed first.
void stageInode(Txn& txn, uint32_t spz, Inode& n) {
  uint8_t* p = n.raw.data();
  size_t listCount = n.entries.size() > kInodeSlots
                         ? (n.entries.size() - kInodeSlots + kListSlots - 1) / kListSlots : 0;
  uint64_t blocks = 0;
  for (const Seg& s : n.entries) blocks += s.count;
  std::memset(p + kInData, 0, kInodeSlots * 8);
  for (size_t i = 0; i < n.entries.size() && i < kInodeSlots; i++) putSeg(p + kInData + 8 * i, n.entries[i]);
  putSeg(p + kInNext, listCount ? n.entries[listEntry(0)] : Seg{});
  putSeg(p + kInLast, listCount ? n.entries[listEntry(listCount - 1)] : n.self);
  putLe32(p + kInBlocks, static_cast<uint32_t>(blocks));
  putLe32(p + kInNumData, static_cast<uint32_t>(n.entries.size()));
  putLe32(p + kInSegdesc, static_cast<uint32_t>(1 + listCount));
  // Sealed only after all fields are set, since the checksum covers them.
  sealBlock(p);
  txn.put(n.self.sub, n.self.zone * spz, n.raw);
  n.lists.resize(listCount);
  for (size_t k = 0; k < listCount; k++) {
    Block list{};
    uint8_t* l = list.data();
    Seg own = n.entries[listEntry(k)];
    putLe32(l + 4, kListMagic);
    putSeg(l + kLiInode, n.self);
    putSeg(l + kLiNext, k + 1 < listCount ? n.entries[listEntry(k + 1)] : Seg{});
    putSeg(l + kLiPrev, k == 0 ? n.self : n.entries[listEntry(k - 1)]);
    for (size_t s = 0; s < kListSlots && listEntry(k) + s < n.entries.size(); s++)
      putSeg(l + kLiSlots + 8 * s, n.entries[listEntry(k) + s]);
    sealBlock(l);
    // A list block equal to its cached copy is left out of the transaction.
    if (list != n.lists[k]) {
      n.lists[k] = list;
      txn.put(own.sub, own.zone * spz, list);
    }
  }
}

namespace {

// A free run for a new entry: the piece of `near` from just after it, then
// the following pieces from their start, wrapping to the main.
bool findSpace(const Bitmap& bm, Seg near, uint32_t want, Seg* out) {
  uint32_t pieces = bm.pieces();
  for (uint32_t i = 0; i < pieces; i++) {
    uint32_t sub = (near.sub + i) % pieces;
    uint32_t from = i == 0 ? near.zone + near.count : 0;
    // A near segment ending at its piece's end restarts that piece from zone 0.
    if (from >= bm.zones(sub)) from = 0;
    if (bm.freeZones(sub) == 0) continue;
    if (bm.findRun(sub, from, want, out)) return true;
  }
  return false;
}

}  // namespace

// The zone is marked used at once, so the caller must free it if the operation later fails.
bool allocZone(Bitmap& bm, Seg near, Seg* out) {
  if (!findSpace(bm, near, 1, out)) return false;
  out->count = 1;
  bm.mark(*out, true);
  return true;
}

int growInode(const Volume&, Bitmap& bm, Inode& n, uint64_t zones) {
  uint64_t added = 0;
  while (added < zones) {
    uint64_t remaining = zones - added;
    Seg& last = n.entries.back();
    size_t lastIndex = n.entries.size() - 1;
    // Extending the last data segment in place keeps the file contiguous; entry 0 and list zones
    // are never extended.
    if (lastIndex > 0 && !isListEntry(lastIndex) && last.count < kMaxCount) {
      uint32_t k = bm.freeAfter(last, static_cast<uint32_t>(std::min<uint64_t>(remaining, kMaxCount - last.count)));
      if (k > 0) {
        bm.mark({last.zone + last.count, last.sub, static_cast<uint16_t>(k)}, true);
        last.count = static_cast<uint16_t>(last.count + k);
        added += k;
        continue;
      }
    }
    Seg near = n.entries.back();
    // When the next entry index is a list position, a list zone is taken first and the data run is
    // sought just after it.
    bool newList = isListEntry(n.entries.size());
    if (newList) {
      Seg list;
      if (!findSpace(bm, near, 1, &list)) break;
      list.count = 1;
      bm.mark(list, true);
      n.entries.push_back(list);
      near = list;
    }
    uint64_t blocks = 0;
    for (const Seg& s : n.entries) blocks += s.count;
    // Seeks a run the size of the file so far, capped at 32, or remaining if larger, never above
    // kMaxCount, yet keeps only remaining zones: with 40 blocks and 3 remaining it seeks 32 and
    // takes 3.
    uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(std::max<uint64_t>(std::min<uint64_t>(blocks, 32), remaining), kMaxCount));
    Seg run;
    if (!findSpace(bm, near, want, &run)) {
      // The list zone taken for this run is given back so no list block is left empty.
      if (newList) {
        bm.mark(n.entries.back(), false);
        n.entries.pop_back();
      }
      break;
    }
    run.count = static_cast<uint16_t>(std::min<uint64_t>(run.count, remaining));
    bm.mark(run, true);
    n.entries.push_back(run);
    added += run.count;
  }
  // On -28 the zones already added stay marked and listed in entries.
  return added == zones ? 0 : FIO_ENOSPC;
}

void truncateInode(Bitmap& bm, Inode& n) {
  // Entry 0, the inode itself, is kept.
  for (size_t i = 1; i < n.entries.size(); i++) bm.mark(n.entries[i], false);
  n.entries.resize(1);
  n.lists.clear();
  n.setSize(0);
}

void releaseInode(Bitmap& bm, const Inode& n) {
  for (const Seg& s : n.entries) bm.mark(s, false);
}

void emptyAttributeArea(uint8_t out[1024]) {
  std::memset(out, 0, 1024);
  putLe16(out + 2, 0x0400);
}

}  // namespace pfs
