// Metadata changes of one operation, written all or nothing: when more than
// one KiB block changes, copies go to the file system's log first, so a
// writer killed half-way leaves a journal that the next mount replays.
#pragma once
#include <map>
#include <utility>

#include "platform/host/hdd/pfs/volume.h"

namespace pfs {

class Txn {
 public:
  // Reads a KiB block as this transaction will leave it.
  int read(const Volume& v, uint32_t sub, uint32_t sector, Block* out) const;
  void put(uint32_t sub, uint32_t sector, const Block& data) { blocks_[{sub, sector}] = data; }
  bool empty() const { return blocks_.empty(); }
  size_t size() const { return blocks_.size(); }
  const std::map<std::pair<uint32_t, uint32_t>, Block>& blocks() const { return blocks_; }
  void clear() { blocks_.clear(); }

 private:
  std::map<std::pair<uint32_t, uint32_t>, Block> blocks_;
};

// Writes the blocks (through the log at log.zone when there are several).
int commit(Volume& v, Seg log, const Txn& txn);

// What a mount does with the log header: replays a sound journal (on the disk
// when writable, else in memory) and resets any header that is not empty.
int replayJournal(Volume& v, Seg log, bool writable);

// The empty header.
void emptyLogHeader(uint8_t out[1024]);

}  // namespace pfs
