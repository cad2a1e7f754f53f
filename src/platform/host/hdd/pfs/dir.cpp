/*
 * Reads, parses, edits and stages directory data. The data is a run of kRecord-byte records, and
 * each record is a chain of entries whose 12-bit lengths sum to the record. An entry holds a
 * 32-bit zone, a sub byte and a name-length byte, a 16-bit word with the type nibble above a
 * 12-bit length, and the name at byte 8. An entry with a zero zone or an empty name is free space.
 * loadDir reads the data and parses it; addEntry, removeEntry and retarget edit it in memory and
 * record the touched record indexes in dirty; stageDir copies those records and the inode into a
 * Txn.
 */
#include "platform/host/hdd/pfs/dir.h"

#include "platform/fileio.h"

namespace pfs {

namespace {

// An empty name passes here, but parseDir only calls this for a non-zero name length.
bool goodName(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; i++)
    if (p[i] == 0 || p[i] == '/') return false;
  return true;
}

// The whole entry length is zeroed first, so any slack after the name is zeros. The caller must
// supply a length of at least direntMin of the name; sub is cut to one byte.
void writeEntry(uint8_t* e, Seg target, const std::string& name, uint16_t length, uint8_t type) {
  std::memset(e, 0, length);
  putLe32(e, target.zone);
  e[4] = static_cast<uint8_t>(target.sub);
  e[5] = static_cast<uint8_t>(name.size());
  putLe16(e + 6, static_cast<uint16_t>((type << 12) | length));
  std::memcpy(e + 8, name.data(), name.size());
}

}  // namespace

// "." takes 12 bytes and ".." the other 500, so the chain exactly fills the 512-byte record.
void firstRecord(Seg self, Seg parent, uint8_t out[512]) {
  std::memset(out, 0, 512);
  writeEntry(out, self, ".", 12, 1);
  writeEntry(out + 12, parent, "..", 500, 1);
}

// Only whole records are walked. Four lengths count as damage: zero (the loop would never
// advance), not a multiple of 4, running past the record end, or too short for the entry's name.
// On damage the entries already pushed stay in *out.
int parseDir(const std::vector<uint8_t>& data, std::vector<Dirent>* out) {
  out->clear();
  for (size_t rec = 0; rec + kRecord <= data.size(); rec += kRecord) {
    uint32_t off = 0;
    while (off < kRecord) {
      const uint8_t* e = &data[rec + off];
      uint32_t len = getLe16(e + 6) & 0xFFF;
      uint8_t nameLen = e[5];
      if (len == 0 || len % 4 || off + len > kRecord || len < direntMin(nameLen)) return FIO_EIO;
      uint32_t zone = getLe32(e);
      if (zone != 0 && nameLen != 0) {
        if (!goodName(e + 8, nameLen)) return FIO_EIO;
        Dirent d;
        d.offset = static_cast<uint32_t>(rec + off);
        d.zone = zone;
        d.sub = e[4];
        d.type = static_cast<uint8_t>(getLe16(e + 6) >> 12);
        d.length = static_cast<uint16_t>(len);
        d.name.assign(reinterpret_cast<const char*>(e + 8), nameLen);
        out->push_back(std::move(d));
      }
      off += len;
    }
  }
  return 0;
}

// Only the first size bytes are read, extent by extent. With pending, the data comes through
// pending->read in 1024-byte blocks, each covering two sectors (b/512 steps by 2). It is parsed
// before *out is assigned, so *out is untouched on any error.
int loadDir(const Volume& v, const Txn* pending, uint32_t sub, uint32_t zone, Dir* out) {
  Dir d;
  int r = loadInode(v, pending, sub, zone, &d.inode);
  if (r < 0) return r;
  if (!d.inode.isDir()) return FIO_ENOTDIR;
  uint64_t size = d.inode.size();
  if (size > kMaxDirBytes) return FIO_EIO;
  d.data.resize(size);
  uint32_t spz = v.sectorsPerZone();
  for (const Extent& x : d.inode.extents(v.zoneSize())) {
    if (x.offset >= size) break;
    uint64_t n = std::min<uint64_t>(size - x.offset, static_cast<uint64_t>(x.seg.count) * v.zoneSize());
    if (pending) {
      for (uint64_t b = 0; b < n; b += 1024) {
        Block blk;
        if ((r = pending->read(v, x.seg.sub, static_cast<uint32_t>(x.seg.zone * spz + b / 512), &blk)) < 0) return FIO_EIO;
        std::memcpy(&d.data[x.offset + b], blk.data(), std::min<uint64_t>(1024, n - b));
      }
    } else if (v.readData(x.seg, 0, n, &d.data[x.offset]) < 0) {
      return FIO_EIO;
    }
  }
  std::vector<Dirent> all;
  if ((r = parseDir(d.data, &all)) < 0) return r;
  *out = std::move(d);
  return 0;
}

// Each entry's inode is checked as a single zone at its (sub, zone).
int checkEntryRefs(const Volume& v, const Dir& d) {
  std::vector<Dirent> all;
  if (parseDir(d.data, &all) < 0) return FIO_EIO;
  for (const Dirent& e : all)
    if (!v.validSeg({e.zone, e.sub, 1})) return FIO_EIO;
  return 0;
}

// Returns the first match in record order.
int findEntry(const Dir& d, const std::string& name, Dirent* out) {
  std::vector<Dirent> all;
  if (parseDir(d.data, &all) < 0) return FIO_EIO;
  for (Dirent& e : all)
    if (e.name == name) {
      *out = std::move(e);
      return 0;
    }
  return FIO_ENOENT;
}

// Three attempts, in order. First, a free entry long enough is reused at its full length, so the
// chain stays whole. Second, a used entry with enough slack is split: if it is 500 bytes long and
// direntMin of its name is 16, it shrinks to 16 and the new entry takes the other 484. Third, a
// new record is appended, growing the inode by one zone when its zones cannot hold size + kRecord.
int addEntry(const Volume& v, Bitmap& bm, Dir& d, const std::string& name, Seg target, uint8_t type) {
  uint32_t need = direntMin(static_cast<uint32_t>(name.size()));
  for (size_t rec = 0; rec + kRecord <= d.data.size(); rec += kRecord) {
    uint32_t off = 0;
    while (off < kRecord) {
      uint8_t* e = &d.data[rec + off];
      uint32_t len = getLe16(e + 6) & 0xFFF;
      bool empty = getLe32(e) == 0 || e[5] == 0;
      if (empty && len >= need) {
        writeEntry(e, target, name, static_cast<uint16_t>(len), type);
        d.dirty.insert(static_cast<uint32_t>(rec / kRecord));
        return 0;
      }
      uint32_t min = direntMin(e[5]);
      if (!empty && len - min >= need) {
        // The entry keeps its type nibble; only its length shrinks.
        putLe16(e + 6, static_cast<uint16_t>((getLe16(e + 6) & 0xF000) | min));
        writeEntry(e + min, target, name, static_cast<uint16_t>(len - min), type);
        d.dirty.insert(static_cast<uint32_t>(rec / kRecord));
        return 0;
      }
      off += len;
    }
  }
  uint64_t size = d.inode.size();
  if (size + kRecord > kMaxDirBytes) return FIO_ENOSPC;
  if (d.inode.dataZones() * v.zoneSize() < size + kRecord) {
    // The zone taken here is a recorded bitmap change, so a caller's undo returns it.
    int r = growInode(v, bm, d.inode, 1);
    if (r < 0) return r;
  }
  d.data.resize(size + kRecord);
  writeEntry(&d.data[size], target, name, kRecord, type);
  d.inode.setSize(size + kRecord);
  d.dirty.insert(static_cast<uint32_t>(size / kRecord));
  return 0;
}

// offset must be an entry start as parseDir reports it. An entry that is not first in its record
// is merged into the entry before it, which is found by walking the chain from the record start. A
// first entry is marked free instead, keeping its length.
void removeEntry(Dir& d, uint32_t offset) {
  uint32_t rec = offset / kRecord * kRecord;
  uint8_t* e = &d.data[offset];
  uint32_t len = getLe16(e + 6) & 0xFFF;
  d.dirty.insert(rec / kRecord);
  if (offset != rec) {
    uint32_t off = rec;
    while (off + (getLe16(&d.data[off] + 6) & 0xFFF) < offset) off += getLe16(&d.data[off] + 6) & 0xFFF;
    uint8_t* prev = &d.data[off];
    putLe16(prev + 6, static_cast<uint16_t>((getLe16(prev + 6) & 0xF000) | ((getLe16(prev + 6) & 0xFFF) + len)));
    return;
  }
  putLe32(e, 0);
  e[5] = 0;
  // A last record that is now one free entry is dropped from the size; its zone stays with the
  // inode. Record 0 is never dropped.
  if (len == kRecord && rec + kRecord == d.data.size() && rec != 0) {
    d.data.resize(rec);
    d.inode.setSize(rec);
  }
}

// Only zone and sub change; the name, type and length stay as they were.
void retarget(Dir& d, uint32_t offset, Seg target) {
  putLe32(&d.data[offset], target.zone);
  d.data[offset + 4] = static_cast<uint8_t>(target.sub);
  d.dirty.insert(offset / kRecord);
}

// Each dirty record is placed in its extent, and its sector is rounded down to an even one to get
// its 1024-byte block. For example, at 1536 in an extent starting at offset 0 in zone 10 with an
// even spz, the sector is 10*spz+3, the block starts at 10*spz+2 and blockAt is 1024. The block is
// read through txn, so earlier staged content survives, and done stops a block from being staged
// twice.
int stageDir(const Volume& v, Txn& txn, Dir& d, const uint8_t now[8]) {
  uint32_t spz = v.sectorsPerZone();
  std::vector<Extent> ext = d.inode.extents(v.zoneSize());
  std::set<std::pair<uint32_t, uint32_t>> done;
  for (uint32_t rec : d.dirty) {
    uint64_t at = static_cast<uint64_t>(rec) * kRecord;
    // A record past the data end (dropped by removeEntry) is skipped.
    if (at >= d.data.size()) continue;
    const Extent* x = nullptr;
    for (const Extent& e : ext)
      if (at >= e.offset && at < e.offset + static_cast<uint64_t>(e.seg.count) * v.zoneSize()) x = &e;
    if (!x) return FIO_EIO;
    uint32_t sector = static_cast<uint32_t>(x->seg.zone * spz + (at - x->offset) / 512);
    uint32_t blockSector = sector & ~1u;
    uint64_t blockAt = at - (sector - blockSector) * 512ull;
    if (!done.insert({x->seg.sub, blockSector}).second) continue;
    Block blk;
    int r = txn.read(v, x->seg.sub, blockSector, &blk);
    if (r < 0) return r;
    // A half that lies partly or wholly past the data end keeps the bytes txn.read returned.
    for (uint64_t half = 0; half < 2; half++)
      if (blockAt + half * 512 + 512 <= d.data.size())
        std::memcpy(blk.data() + half * 512, &d.data[blockAt + half * 512], 512);
    txn.put(x->seg.sub, blockSector, blk);
  }
  // The times are set and the inode is staged even when no record changed.
  d.dirty.clear();
  d.inode.setTimes(now);
  stageInode(txn, spz, d.inode);
  return 0;
}

}  // namespace pfs
