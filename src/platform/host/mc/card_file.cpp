// Files: open (create, truncate), read, write (growing the chain), close.
#include <algorithm>
#include <cstring>

#include "platform/host/mc/card.h"

namespace mcfs {
namespace {

// The limit is checked against openFiles(), which counts every open, so one file opened twice uses
// two of the 32.
constexpr int kMaxOpenFiles = 32;
// Rounds up: 0 bytes needs 0 clusters, 1024 needs 1 and 1025 needs 2. It takes a 64-bit count so
// that pos + len cannot wrap.
uint32_t clustersFor(uint64_t bytes) { return static_cast<uint32_t>((bytes + kClusterSize - 1) / kClusterSize); }

}  // namespace

// Only nodes still open are matched. A node closed to zero but still referenced elsewhere is not
// reused, and a new open builds a fresh node from the card.
std::shared_ptr<OpenNode> Card::nodeAt(uint32_t page) const {
  for (const auto& w : nodes_)
    if (auto n = w.lock(); n && n->openCount > 0 && n->page == page) return n;
  return nullptr;
}

// Sums openCount over the nodes that are still alive, so expired weak pointers count as zero.
int Card::openFiles() const {
  int count = 0;
  for (const auto& w : nodes_)
    if (auto n = w.lock()) count += n->openCount;
  return count;
}

int Card::open(std::string_view path, int flags, std::shared_ptr<OpenNode>* out) {
  Op op(*this);
  const bool writing = flags & FIO_O_WRONLY;
  if (writing && !writable()) return FIO_EROFS;
  if (openFiles() >= kMaxOpenFiles) return FIO_EMFILE;
  // Drops expired weak pointers so that nodes_ only grows with live nodes.
  std::erase_if(nodes_, [](const std::weak_ptr<OpenNode>& w) { return w.expired(); });

  Found f;
  int r = resolve(path, &f);
  bool created = false;
  // A file is created only when it is missing and FIO_O_CREAT is set. Any other resolve error
  // returns below.
  if (r == FIO_ENOENT && (flags & FIO_O_CREAT)) {
    if (!writable()) return FIO_EROFS;
    Found parent;
    std::string leaf;
    if (int p = resolveParent(path, &parent, &leaf); p < 0) return p;
    if (int c = checkEntryName(leaf); c < 0) return c;
    uint32_t slot;
    if (int a = addSlot(parent.self, &slot); a < 0) return a;
    uint8_t t[8];
    now_(t);
    Entry e;
    // The entry's raw bytes start zeroed, so a new file has length 0, and kNoCluster marks that it
    // owns no chain yet.
    e.setMode(kModeNewFile);
    e.setCluster(kNoCluster);
    e.setCreated(t);
    e.setModified(t);
    e.setName(leaf);
    writeEntry(slotPage(parent.self, slot), e);
    if (int a = touchDir(parent.self); a < 0) return a;
    f.entry = e;
    f.page = slotPage(parent.self, slot);
    f.slot = slot;
    f.parent = parent.self;
    created = true;
  } else if (r < 0) {
    return r;
  } else {
    // Folders and the root cannot be opened as files.
    if (f.entry.isDir() || f.root) return FIO_EISDIR;
    if ((flags & FIO_O_CREAT) && (flags & FIO_O_EXCL)) return FIO_EEXIST;
    if (writing && !(f.entry.mode() & MODE_WRITE)) return FIO_EACCES;
  }

  // Opens of the same entry page share one node, so they see the same length and chain.
  std::shared_ptr<OpenNode> node = nodeAt(f.page);
  const bool fresh = !node;
  if (fresh) {
    node = std::make_shared<OpenNode>();
    node->page = f.page;
    node->parentPage = f.parent.selfPage;
    node->entry = f.entry;
    uint32_t len = f.entry.length();
    // A file with data or a first cluster must have a readable chain. Length above zero with no
    // cluster is inconsistent and fails with FIO_EIO.
    if (len > 0 || f.entry.cluster() != kNoCluster) {
      if (f.entry.cluster() == kNoCluster) return FIO_EIO;
      // The expected chain length comes from the size. For example, length 3000 needs 3 clusters.
      if (int w = walkChain(f.entry.cluster(), clustersFor(len), &node->chain); w < 0) return w;
    }
  }
  // Only a creation has changes to finish at this point.
  if (created && (r = op.done(0)) < 0) return r;
  node->changed = node->changed || created;
  // Truncation needs write access and is skipped for a file that is already empty.
  if (writing && (flags & FIO_O_TRUNC) && node->entry.length() > 0) {
    if (int t = truncate(*node, 0); t < 0) return t;
  }
  ++node->openCount;
  // The node is registered only after every failure point above, so a failed open leaves nothing
  // in nodes_.
  if (fresh) nodes_.push_back(node);
  *out = node;
  return 0;
}

int Card::read(OpenNode& node, uint32_t pos, void* buf, uint32_t len) {
  uint32_t size = node.entry.length();
  // A read at or past the end, or of zero bytes, returns 0.
  if (pos >= size || len == 0) return 0;
  // Clamps to the file size: with size 1500, pos 1000 and len 1000, only 500 bytes are read.
  len = std::min(len, size - pos);
  // The chain must cover every cluster the clamped range touches.
  if (clustersFor(uint64_t{pos} + len) > node.chain.size()) return FIO_EIO;
  auto* out = static_cast<uint8_t*>(buf);
  std::vector<uint8_t> run;
  uint32_t done = 0;
  while (done < len) {
    uint32_t at = pos + done;
    uint32_t ci = at / kClusterSize, count = 1;
    uint32_t lastCi = (pos + len - 1) / kClusterSize;
    while (ci + count <= lastCi && count < 256 && node.chain[ci + count] == node.chain[ci] + count) ++count;
    run.resize(size_t{count} * kClusterSize);
    if (int r = image_->readPages(clusterPage(node.chain[ci]), count * kPagesPerCluster, run.data()); r < 0)
      return done > 0 ? static_cast<int>(done) : r;
    // The offset inside the run's first cluster. For example, at 1500 gives ci 1 and from 476.
    uint32_t from = at - ci * kClusterSize;
    uint32_t n = std::min<uint32_t>(count * kClusterSize - from, len - done);
    std::memcpy(out + done, run.data() + from, n);
    done += n;
  }
  return static_cast<int>(done);
}

int Card::write(OpenNode& node, uint32_t pos, const void* buf, uint32_t len) {
  // A zero-length write succeeds even on a read-only card.
  if (len == 0) return 0;
  if (!writable()) return FIO_EROFS;
  // Files cannot end past 0x7FFFFFFF bytes.
  if (uint64_t{pos} + len > 0x7FFFFFFF) return FIO_EFBIG;
  Op op(*this);
  // Snapshots the entry and chain so a failed write can restore the node's in-memory view.
  const Entry oldEntry = node.entry;
  const std::vector<uint32_t> oldChain = node.chain;
  int r = writeRange(node, pos, static_cast<const uint8_t*>(buf), len);
  // If writing the entry or finishing the operation fails, the whole write reports FIO_EIO.
  if (r > 0) r = op.done(writeEntry(node.page, node.entry)) < 0 ? FIO_EIO : r;
  if (r <= 0) {
    node.entry = oldEntry;
    node.chain = oldChain;
    return r;
  }
  node.changed = true;
  return r;
}

// Writes bytes [pos, pos + len) (zeros for a null buffer), filling any gap after
// the old end with zeros. Returns the count written; ENOSPC only when nothing fits.
// Updates node.entry and node.chain; the caller writes the entry.
int Card::writeRange(OpenNode& node, uint32_t pos, const uint8_t* buf, uint32_t len) {
  const uint32_t oldSize = node.entry.length();
  const uint32_t have = static_cast<uint32_t>(node.chain.size());
  uint64_t end = uint64_t{pos} + len;
  uint32_t need = clustersFor(end);

  // Allocate what the end needs, keeping what fits when the card fills up.
  std::vector<uint32_t> fresh;
  // Allocates one cluster at a time until the chain covers the end. Running out of space stops the
  // loop but keeps the clusters already obtained.
  while (have + fresh.size() < need) {
    uint32_t c;
    int a = allocate(&c);
    if (a == FIO_ENOSPC) break;
    if (a < 0) return a;
    fresh.push_back(c);
  }
  // Caps the end at what the chain now covers. For example, with 2 clusters held, 4 needed and
  // only 1 obtained, end becomes 3072.
  end = std::min<uint64_t>(end, uint64_t{have + static_cast<uint32_t>(fresh.size())} * kClusterSize);
  if (end <= pos) return FIO_ENOSPC;
  std::vector<uint32_t> chain = node.chain;
  chain.insert(chain.end(), fresh.begin(), fresh.end());

  // The bytes to write run from the old end (zeros up to pos) or from pos.
  const uint32_t start = std::min(pos, oldSize);
  // For example, oldSize 1500, pos 3000 and len 100 give start 1500, end 3100, firstCi 1 and
  // lastCi 3, so the buffer covers three clusters.
  const uint32_t firstCi = start / kClusterSize, lastCi = static_cast<uint32_t>((end - 1) / kClusterSize);
  std::vector<uint8_t> data(size_t{lastCi - firstCi + 1} * kClusterSize, 0);
  // Partly covered clusters that hold data keep it: read them before writing anything.
  for (uint32_t ci : {firstCi, lastCi}) {
    uint64_t base = uint64_t{ci} * kClusterSize;
    // A cluster is partial when the range [start, end) does not cover it completely.
    bool partial = base < start || base + kClusterSize > end;
    // Only clusters that already exist and held file bytes before the old end need reading. New
    // clusters stay zero.
    if (partial && ci < have && base < oldSize) {
      uint8_t* dst = data.data() + size_t{ci - firstCi} * kClusterSize;
      if (int rr = image_->readPages(clusterPage(chain[ci]), kPagesPerCluster, dst); rr < 0) return rr;
      uint64_t validEnd = std::min<uint64_t>(oldSize, base + kClusterSize);
      // Bytes past the old length are zeroed, so stale card contents do not become file data.
      std::memset(dst + (validEnd - base), 0, kClusterSize - (validEnd - base));
    }
  }
  uint64_t dataBase = uint64_t{firstCi} * kClusterSize;
  // Zero-fills the gap between the old end and pos.
  if (pos > start) std::memset(data.data() + (start - dataBase), 0, pos - start);
  if (buf) std::memcpy(data.data() + (pos - dataBase), buf, end - pos);
  else std::memset(data.data() + (pos - dataBase), 0, end - pos);

  for (uint32_t ci = firstCi; ci <= lastCi;) {
    uint32_t count = 1;
    while (ci + count <= lastCi && chain[ci + count] == chain[ci] + count) ++count;
    // Cached copies of these pages are dropped, so later reads through the cache do not see old
    // contents.
    forgetPages(clusterPage(chain[ci]), count * kPagesPerCluster);
    if (int w = image_->writePages(clusterPage(chain[ci]), count * kPagesPerCluster,
                                   data.data() + size_t{ci - firstCi} * kClusterSize);
        w < 0)
      return w;
    ci += count;
  }

  // Link the new clusters behind the old chain (allocate marked each one as an end).
  for (size_t i = 0; i < fresh.size(); ++i) {
    uint32_t idx = have + static_cast<uint32_t>(i);
    // A file with no chain has no earlier cluster to link its first new cluster from.
    if (idx == 0) continue;
    if (int w = fatSet(chain[idx - 1], kFatUsed | chain[idx]); w < 0) return w;
  }
  // Needed when the file had no chain, so the entry points at the first new cluster.
  if (!chain.empty()) node.entry.setCluster(chain[0]);
  // The length only grows here. Shrinking is done by truncate.
  node.entry.setLength(std::max<uint32_t>(oldSize, static_cast<uint32_t>(end)));
  node.chain = std::move(chain);
  // Can be less than the requested length when the card filled up part way.
  return static_cast<int>(end - pos);
}

int Card::truncate(OpenNode& node, uint32_t length) {
  if (!writable()) return FIO_EROFS;
  const uint32_t size = node.entry.length();
  // Setting the current length changes nothing, so no operation is started.
  if (length == size) return 0;
  Op op(*this);
  const Entry oldEntry = node.entry;
  const std::vector<uint32_t> oldChain = node.chain;
  auto fail = [&](int r) {
    node.entry = oldEntry;
    node.chain = oldChain;
    return r;
  };
  if (length > size) {
    // Growing writes zeros from the old end. A short write rolls back the node's view and reports
    // FIO_ENOSPC.
    int r = writeRange(node, size, nullptr, length - size);
    if (r < 0) return fail(r);
    if (static_cast<uint32_t>(r) < length - size) return fail(FIO_ENOSPC);
  } else {
    // For example, length 1025 keeps 2 clusters and length 0 keeps none.
    uint32_t keep = clustersFor(length);
    if (keep < node.chain.size()) {
      // Cut the chain after the kept part and release the rest as a delete would.
      // Release first: the walk refuses a tail that loops back into the kept part.
      if (int r = freeChain(node.chain[keep]); r < 0) return fail(r);
      if (keep > 0)
        if (int r = fatSet(node.chain[keep - 1], kFatEnd); r < 0) return fail(r);
      node.chain.resize(keep);
    }
    // An empty file gives up its first cluster entirely.
    node.entry.setCluster(keep > 0 ? node.chain[0] : kNoCluster);
    node.entry.setLength(length);
  }
  int r = op.done(writeEntry(node.page, node.entry));
  if (r < 0) return fail(r);
  node.changed = true;
  return 0;
}

int Card::close(OpenNode& node) {
  // Close never drives the count below zero.
  if (node.openCount > 0) --node.openCount;
  // The entry is written back only on the last close, only if something changed, and only on a
  // writable card.
  if (node.openCount > 0 || !node.changed || !writable()) return 0;
  Op op(*this);
  uint8_t t[8];
  now_(t);
  Entry e = node.entry;
  // Marks the entry as closed and stamps the time. The parent folder's modification time is
  // stamped with the same value.
  e.setMode(e.mode() | MODE_CLOSED);
  e.setModified(t);
  writeEntry(node.page, e);
  Entry parent;
  if (int r = readEntry(node.parentPage, &parent); r < 0) return r;
  parent.setModified(t);
  writeEntry(node.parentPage, parent);
  int r = op.done(0);
  // On failure the node keeps its old entry and changed flag, so what is in memory still describes
  // a file that needs writing.
  if (r == 0) {
    node.entry = e;
    node.changed = false;
  }
  return r;
}

}  // namespace mcfs
