/*
 * Keeps each PFS piece's zone allocation bitmap in memory, one bit per zone with 1 meaning in use,
 * plus a running free count across all pieces. mark flips bits and records two things: the dirty 1
 * KiB chunks, which stage hands to a transaction, and a run-merged change log, which undo
 * reverses. load must come first. stage clears the dirty chunks but leaves the change log, and
 * undo clears both.
 */
#include "platform/host/hdd/pfs/bitmap.h"

#include "platform/fileio.h"

namespace pfs {

int Bitmap::load(const Volume& v, uint32_t pieces) {
  // Every field is reset, so a reload drops both the staged chunks and the undo history.
  bits_.assign(pieces, {});
  zones_.assign(pieces, 0);
  free_ = 0;
  changes_.clear();
  dirty_.clear();
  uint32_t spz = v.sectorsPerZone();
  for (uint32_t sub = 0; sub < pieces; sub++) {
    uint32_t zones = v.zones(sub);
    uint32_t sectors = bitmapSectors(zones);
    // Whole KiB chunks, so a staged chunk never reads past what was loaded.
    std::vector<uint8_t>& b = bits_[sub];
    // The bitmap is rounded up to whole KiB; 3 bitmap sectors, for example, become 2 KiB read as 4
    // sectors.
    b.assign((sectors + 1) / 2 * 1024, 0);
    int r = v.readSectors(sub, bitmapStart(sub, spz), (sectors + 1) / 2 * 2, b.data());
    if (r < 0) return r;
    zones_[sub] = zones;
    free_ += freeZones(sub);
  }
  return 0;
}

uint64_t Bitmap::freeZones(uint32_t sub) const {
  uint64_t used = 0;
  const std::vector<uint8_t>& b = bits_[sub];
  uint32_t zones = zones_[sub];
  uint32_t full = zones / 8;
  // Whole bytes are counted with popcount and the rest of the zones one bit at a time. With 21
  // zones, bytes 0 and 1 are counted whole, then zones 16 to 20, so bits past the zone count are
  // never counted.
  for (uint32_t i = 0; i < full; i++) used += static_cast<uint64_t>(__builtin_popcount(b[i]));
  for (uint32_t z = full * 8; z < zones; z++) used += (b[z / 8] >> (z % 8)) & 1;
  return zones - used;
}

void Bitmap::mark(Seg s, bool inUse) {
  std::vector<uint8_t>& b = bits_[s.sub];
  for (uint32_t z = s.zone; z < s.zone + s.count; z++) {
    uint8_t bit = static_cast<uint8_t>(1u << (z % 8));
    bool was = b[z / 8] & bit;
    // A zone already in the wanted state neither changes free_ nor gets logged, so undo reverses
    // only real flips.
    if (was == inUse) continue;
    if (inUse) {
      b[z / 8] |= bit;
      free_--;
    } else {
      b[z / 8] &= static_cast<uint8_t>(~bit);
      free_++;
    }
    // One chunk is 1024 bytes, which is 8192 zones, so zone 20000 falls in chunk 2.
    dirty_.insert({s.sub, z / 8192});
    // Consecutive zones of the same piece and direction extend the last entry. Marking zones 5 to
    // 9 in use, for example, logs one entry with a count of 5.
    if (!changes_.empty() && changes_.back().sub == s.sub && changes_.back().inUse == inUse &&
        changes_.back().zone + changes_.back().count == z)
      changes_.back().count++;
    else
      changes_.push_back({z, s.sub, 1, inUse});
  }
}

uint32_t Bitmap::freeAfter(Seg s, uint32_t limit) const {
  uint32_t n = 0;
  // Counts the free zones right after s, stopping at the first used zone, at the piece's end or at
  // limit.
  for (uint32_t z = s.zone + s.count; z < zones_[s.sub] && n < limit && !used(s.sub, z); z++) n++;
  return n;
}

bool Bitmap::findRun(uint32_t sub, uint32_t from, uint32_t want, Seg* out) const {
  uint32_t zones = zones_[sub];
  const std::vector<uint8_t>& b = bits_[sub];
  // The size starts at want and is halved (12, 6, 3, 1), and the first size that fits wins. A want
  // of 0 finds nothing.
  for (uint32_t n = want; n >= 1; n /= 2) {
    for (int pass = 0; pass < 2; pass++) {
      uint32_t z = pass == 0 ? from : 0;
      // The first pass scans from from to the end. The second wraps to 0 and stops at from + n, so
      // a run that straddles from is found too.
      uint32_t end = pass == 0 ? zones : std::min(from + n, zones);
      while (z < end) {
        // A full byte at a byte boundary is skipped eight zones at a time.
        if (b[z / 8] == 0xFF && z % 8 == 0) {
          z += 8;
          continue;
        }
        if (used(sub, z)) {
          z++;
          continue;
        }
        uint32_t run = 0;
        while (run < n && z + run < zones && !used(sub, z + run)) run++;
        if (run == n) {
          *out = {z, static_cast<uint16_t>(sub), static_cast<uint16_t>(n)};
          return true;
        }
        // z + run is used or past the end, so the scan resumes beyond it.
        z += run + 1;
      }
    }
    if (n == 1) break;
  }
  return false;
}

// Each dirty chunk goes to the transaction at two sectors per chunk from the bitmap's start. The
// change log is kept, so undo can still reverse these changes afterwards.
void Bitmap::stage(Txn& txn, uint32_t spz) {
  for (const auto& [sub, chunk] : dirty_) {
    Block data;
    std::memcpy(data.data(), bits_[sub].data() + chunk * 1024, 1024);
    txn.put(sub, bitmapStart(sub, spz) + 2 * chunk, data);
  }
  dirty_.clear();
}

void Bitmap::undo() {
  // Entries are reversed newest first, and each entry's zones are flipped back exactly once.
  for (auto it = changes_.rbegin(); it != changes_.rend(); ++it) {
    std::vector<uint8_t>& b = bits_[it->sub];
    for (uint32_t z = it->zone; z < it->zone + it->count; z++) {
      uint8_t bit = static_cast<uint8_t>(1u << (z % 8));
      if (it->inUse) {
        b[z / 8] &= static_cast<uint8_t>(~bit);
        free_++;
      } else {
        b[z / 8] |= bit;
        free_--;
      }
    }
  }
  changes_.clear();
  // dirty_ is cleared too, so no undone change is staged later.
  dirty_.clear();
}

}  // namespace pfs
