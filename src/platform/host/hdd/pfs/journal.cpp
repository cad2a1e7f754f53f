/*
 * Writes a transaction's blocks so that a crash leaves either the old or the new metadata, and
 * redoes what a crash left. commit copies up to kMaxEntries blocks into the log zone, then writes
 * a header listing their targets, then the targets, then clears the header. replayJournal reads
 * that header at mount and redoes the copies on the disk or, for a read-only mount, in the
 * volume's overlay. Every block is 1024 bytes, two sectors.
 */
#include "platform/host/hdd/pfs/journal.h"

#include <vector>

#include "platform/fileio.h"

namespace pfs {

namespace {

constexpr uint32_t kMaxEntries = 127;

// Sums the 32-bit words after the first 8 bytes, leaving out the magic, count and checksum fields,
// and keeps the low 16 bits.
uint16_t logChecksum(const uint8_t* h) {
  uint32_t sum = 0;
  for (size_t off = 8; off < 1024; off += 4) sum += getLe32(h + off);
  return static_cast<uint16_t>(sum);
}

}  // namespace

void emptyLogHeader(uint8_t out[1024]) {
  std::memset(out, 0, 1024);
  putLe32(out, kLogMagic);
}

int Txn::read(const Volume& v, uint32_t sub, uint32_t sector, Block* out) const {
  auto it = blocks_.find({sub, sector});
  if (it != blocks_.end()) {
    *out = it->second;
    return 0;
  }
  return v.readBlock(sub, sector, out);
}

int commit(Volume& v, Seg log, const Txn& txn) {
  if (txn.empty()) return 0;
  // One two-sector write needs no log.
  if (txn.size() == 1) {
    const auto& [where, data] = *txn.blocks().begin();
    return v.writeSectors(where.first, where.second, 2, data.data());
  }
  uint32_t logSector = log.zone * v.sectorsPerZone();
  uint32_t logSectors = log.count * v.sectorsPerZone();
  // Two sectors go to the header: a 64-sector log holds 31 copies.
  uint32_t capacity = std::min(kMaxEntries, (logSectors - 2) / 2);
  std::vector<std::pair<std::pair<uint32_t, uint32_t>, const Block*>> all;
  for (const auto& [where, data] : txn.blocks()) all.push_back({where, &data});
  int r;
  // A larger transaction goes through the log in several rounds, each complete by itself.
  for (size_t first = 0; first < all.size(); first += capacity) {
    size_t last = std::min(all.size(), first + capacity);
    Block header;
    emptyLogHeader(header.data());
    putLe16(header.data() + 4, static_cast<uint16_t>(last - first));
    for (size_t i = first; i < last; i++) {
      uint16_t source = static_cast<uint16_t>(2 + 2 * (i - first));
      if ((r = v.writeSectors(0, logSector + source, 2, all[i].second->data())) < 0) return r;
      // Each header entry is 8 bytes: target sector, piece, and the copy's sector offset in the
      // log.
      uint8_t* e = header.data() + 8 + 8 * (i - first);
      putLe32(e, all[i].first.second);
      putLe16(e + 4, static_cast<uint16_t>(all[i].first.first));
      putLe16(e + 6, source);
    }
    putLe16(header.data() + 6, logChecksum(header.data()));
    // The header is written only after its copies, so a crash before it leaves no journal to
    // replay.
    if ((r = v.writeSectors(0, logSector, 2, header.data())) < 0) return r;
    for (size_t i = first; i < last; i++)
      if ((r = v.writeSectors(all[i].first.first, all[i].first.second, 2, all[i].second->data())) < 0) return r;
    emptyLogHeader(header.data());
    if ((r = v.writeSectors(0, logSector, 2, header.data())) < 0) return r;
  }
  return 0;
}

int replayJournal(Volume& v, Seg log, bool writable) {
  uint32_t logSector = log.zone * v.sectorsPerZone();
  uint32_t logSectors = log.count * v.sectorsPerZone();
  Block h;
  int r = v.readBlock(0, logSector, &h);
  if (r < 0) return r;
  Block empty;
  emptyLogHeader(empty.data());
  // An empty header means nothing is pending.
  if (h == empty) return 0;
  uint16_t count = getLe16(h.data() + 4);
  bool sound = getLe32(h.data()) == kLogMagic && count > 0 && count <= kMaxEntries &&
               getLe16(h.data() + 6) == logChecksum(h.data());
  std::vector<std::pair<std::pair<uint32_t, uint32_t>, Block>> copies;
  for (uint16_t i = 0; sound && i < count; i++) {
    const uint8_t* e = h.data() + 8 + 8 * i;
    uint32_t target = getLe32(e);
    uint16_t sub = getLe16(e + 4), source = getLe16(e + 6);
    Block data;
    // A copy must come from the log and go inside the file system's own area
    // of a piece (never onto the APA headers in front of it).
    uint32_t lowest = sub == 0 ? kSuperSector : 2;
    // Any entry out of range or unreadable makes the whole journal unsound, and none of it is
    // applied.
    if (source < 2 || source + 2u > logSectors || target < lowest || v.readBlock(0, logSector + source, &data) < 0 ||
        v.readBlock(sub, target, &data) < 0 || v.readSectors(0, logSector + source, 2, data.data()) < 0) {
      sound = false;
      break;
    }
    copies.push_back({{sub, target}, data});
  }
  if (!writable) {
    if (sound)
      for (const auto& [where, data] : copies) {
        v.overlay(where.first, where.second, data.data());
        v.overlay(where.first, where.second + 1, data.data() + 512);
      }
    return 0;
  }
  if (sound)
    for (const auto& [where, data] : copies)
      if ((r = v.writeSectors(where.first, where.second, 2, data.data())) < 0) return r;
  // Also reached when the journal is unsound, which resets the header without replaying.
  return v.writeSectors(0, logSector, 2, empty.data());
}

}  // namespace pfs
