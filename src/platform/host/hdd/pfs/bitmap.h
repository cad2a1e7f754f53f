// The free-zone bitmaps of every piece, held in memory from the mount on.
// Changes are recorded so that an operation can stage the KiB chunks it
// touched in its transaction, or undo them when it fails.
#pragma once
#include <set>
#include <vector>

#include "platform/host/hdd/pfs/journal.h"

namespace pfs {

class Bitmap {
 public:
  int load(const Volume& v, uint32_t pieces);
  uint32_t pieces() const { return static_cast<uint32_t>(bits_.size()); }
  uint32_t zones(uint32_t sub) const { return zones_[sub]; }
  uint64_t freeZones() const { return free_; }
  uint64_t freeZones(uint32_t sub) const;
  bool used(uint32_t sub, uint32_t zone) const { return (bits_[sub][zone / 8] >> (zone % 8)) & 1; }
  // Raw bits of a piece as on the disk.
  const std::vector<uint8_t>& raw(uint32_t sub) const { return bits_[sub]; }

  void mark(Seg s, bool inUse);
  // A free run of up to want zones in piece sub at or after zone from (then
  // from its zone 0): the first run of at least `want`, halving down to 1.
  bool findRun(uint32_t sub, uint32_t from, uint32_t want, Seg* out) const;
  // Free zones directly after s (at most limit).
  uint32_t freeAfter(Seg s, uint32_t limit) const;

  // Stages the changed chunks and forgets the changes.
  void stage(Txn& txn, uint32_t sectorsPerZone);
  void undo();
  void keep() { changes_.clear(); dirty_.clear(); }

 private:
  std::vector<std::vector<uint8_t>> bits_;
  std::vector<uint32_t> zones_;
  uint64_t free_ = 0;
  struct Change {
    uint32_t zone, sub, count;
    bool inUse;
  };
  std::vector<Change> changes_;  // zones whose bit flipped, in order
  std::set<std::pair<uint32_t, uint32_t>> dirty_;  // (sub, KiB chunk)
};

}  // namespace pfs
