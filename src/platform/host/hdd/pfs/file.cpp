/*
 * Open file and folder handles. Every FileHandle to the same file shares one Node (the in-memory
 * inode from Fs::nodeOf) but keeps its own position. Writes take zones through the Fs bitmap, put
 * data straight on the volume, and then commit inode changes in a Txn via Fs::apply. A handle is
 * live only while Fs lists it as attached; after finish, by close or by Fs::closeAll, file calls
 * return EBADF. DirHandle holds the entry list taken at dopen and reads each entry's inode as it
 * is listed.
 */
#include "platform/host/hdd/pfs/file.h"

#include <algorithm>

#include "platform/fileio.h"

namespace pfs {

// writer_ follows the WRONLY bit alone; read tells a write-only handle from a read-write one by
// masking with FIO_O_RDWR. The Node's writers count includes this handle until finish.
FileHandle::FileHandle(std::shared_ptr<Fs> fs, std::shared_ptr<Node> node, int flags)
    : fs_(std::move(fs)), node_(std::move(node)), flags_(flags), writer_((flags & FIO_O_WRONLY) != 0) {
  fs_->attach(this);
  if (writer_) node_->writers++;
}

FileHandle::~FileHandle() { close(); }

// A second close finds the handle detached and returns 0.
int FileHandle::close() {
  if (!live()) return fs_ ? 0 : FIO_EBADF;
  finish();
  return 0;
}

// This runs its work once, since a detached handle returns at once. If the closing commit fails,
// the in-memory inode is restored, and the handle is detached all the same.
void FileHandle::finish() {
  if (!fs_ || !fs_->attached(this)) return;
  if (writer_) {
    // A file closed after writing is marked closed cleanly, with its times.
    node_->writers--;
    Inode& n = node_->inode;
    Inode before = n;
    n.setAttr(n.attr() | kAttrClosed);
    uint8_t now[8];
    fs_->stamp(now);
    n.setTimes(now);
    Txn txn;
    stageInode(txn, fs_->volume().sectorsPerZone(), n);
    if (fs_->apply(txn) < 0) n = before;
  }
  fs_->detach(this);
}

// Reads are clamped to the file size and may span consecutive extents. With 8192-byte zones,
// two-zone extents, pos 15000 and size 4000, the first extent gives 1384 bytes and the next one
// 2616 from its start.
int FileHandle::read(void* buf, int size) {
  if (!live()) return FIO_EBADF;
  if (size < 0 || (size > 0 && !buf)) return FIO_EINVAL;
  if ((flags_ & FIO_O_RDWR) == FIO_O_WRONLY) return FIO_EBADF;
  const Inode& n = node_->inode;
  uint64_t fileSize = n.size();
  if (pos_ >= fileSize || size == 0) return 0;
  uint64_t want = std::min<uint64_t>(static_cast<uint64_t>(size), fileSize - pos_);
  uint32_t z = fs_->zoneSize();
  uint64_t done = 0;
  for (const Extent& x : n.extents(z)) {
    uint64_t len = static_cast<uint64_t>(x.seg.count) * z;
    uint64_t at = pos_ + done;
    // Extents that end at or before the current point are skipped.
    if (at >= x.offset + len) continue;
    if (done >= want) break;
    uint64_t inside = at - x.offset;
    uint64_t n2 = std::min(want - done, len - inside);
    if (fs_->volume().readData(x.seg, inside, n2, static_cast<uint8_t*>(buf) + done) < 0) return FIO_EIO;
    done += n2;
  }
  pos_ += done;
  return static_cast<int>(done);
}

// In append mode the size replaces the position. The zone count rounds up: with have 16384, zone
// size 8192, pos 16000 and count 1000, (17000-16384+8191)/8192 gives 1 zone.
int FileHandle::write(const void* buf, int size) {
  if (!live() || !writer_) return FIO_EBADF;
  if (size < 0 || (size > 0 && !buf)) return FIO_EINVAL;
  if (!fs_->writable()) return FIO_EROFS;
  Inode& n = node_->inode;
  uint64_t pos = (flags_ & FIO_O_APPEND) ? n.size() : pos_;
  uint64_t count = static_cast<uint64_t>(size);
  uint32_t z = fs_->zoneSize();
  Inode before = n;
  uint64_t have = n.dataZones() * z;
  // Nothing of it could fit: refused before any zone is taken.
  if (pos >= have + fs_->bitmap().freeZones() * z && count > 0) return FIO_ENOSPC;
  if (pos + count > have) {
    uint64_t zones = (pos + count - have + z - 1) / z;
    if (growInode(fs_->volume(), fs_->bitmap(), n, zones) < 0) {
      // Only what fits is written; nothing at all gives -28.
      uint64_t got = n.dataZones() * z;
      if (got <= pos || count == 0) {
        n = before;
        fs_->bitmap().undo();
        return FIO_ENOSPC;
      }
      // This is a short write. The zones growInode did take stay recorded in the bitmap, and apply
      // commits them with the inode.
      count = got - pos;
    }
  }
  // File data before the metadata that makes it part of the file; a gap
  // left by a seek past the end reads as zeros.
  uint64_t oldSize = n.size();
  int r = 0;
  // For each extent, the part of the gap [oldSize, pos) inside it is zeroed first, then the part
  // of [pos, pos+count) inside it is written.
  for (const Extent& x : n.extents(z)) {
    uint64_t len = static_cast<uint64_t>(x.seg.count) * z;
    uint64_t xs = x.offset, xe = x.offset + len;
    if (pos > oldSize) {
      uint64_t gs = std::max(xs, oldSize), ge = std::min(xe, pos);
      if (gs < ge && (r = fs_->volume().zeroData(x.seg, gs - xs, ge - gs)) < 0) break;
    }
    uint64_t ws = std::max(xs, pos), we = std::min(xe, pos + count);
    if (ws < we &&
        (r = fs_->volume().writeData(x.seg, ws - xs, we - ws, static_cast<const uint8_t*>(buf) + (ws - pos))) < 0)
      break;
  }
  // On a device error the inode and bitmap are rolled back in memory; the data already written is
  // left as it is.
  if (r < 0) {
    n = before;
    fs_->bitmap().undo();
    return r;
  }
  if (pos + count > oldSize) n.setSize(pos + count);
  // An overwrite inside the allocated zones that leaves the size unchanged needs no transaction.
  // Otherwise apply commits the inode together with the bitmap changes from growInode.
  if (n.size() != before.size() || n.entries != before.entries) {
    Txn txn;
    stageInode(txn, fs_->volume().sectorsPerZone(), n);
    // apply has already undone the bitmap changes, so only the inode is restored here.
    if ((r = fs_->apply(txn)) < 0) {
      n = before;
      return r;
    }
  }
  wrote_ = true;
  pos_ = pos + count;
  return static_cast<int>(count);
}

// A target past the end is allowed; the next write zero-fills the gap. Any other whence gives
// EINVAL.
int64_t FileHandle::lseek(int64_t offset, int whence) {
  if (!live()) return FIO_EBADF;
  int64_t base = whence == FIO_SEEK_SET ? 0 : whence == FIO_SEEK_CUR ? static_cast<int64_t>(pos_)
               : whence == FIO_SEEK_END ? static_cast<int64_t>(node_->inode.size()) : -1;
  if (base < 0) return FIO_EINVAL;
  int64_t to = base + offset;
  if (to < 0) return FIO_EINVAL;
  pos_ = static_cast<uint64_t>(to);
  return to;
}

DirHandle::DirHandle(std::shared_ptr<Fs> fs, std::vector<Dirent> entries, bool damaged)
    : fs_(std::move(fs)), entries_(std::move(entries)), damaged_(damaged) {
  fs_->attach(this);
}

DirHandle::~DirHandle() { close(); }

int DirHandle::close() {
  if (fs_ && fs_->attached(this)) fs_->detach(this);
  return 0;
}

void DirHandle::finish() { fs_->detach(this); }

// Returns 1 per entry and 0 at the end, or EIO at the end when the parse was damaged. If an inode
// cannot be read, the listing is cut at that entry, so this call and every later one return EIO.
int DirHandle::dread(IoDirent* entry) {
  if (!fs_->attached(this)) return FIO_EBADF;
  if (next_ >= entries_.size()) return damaged_ ? FIO_EIO : 0;
  const Dirent& e = entries_[next_];
  Inode n;
  if (fs_->inodeAt(e.sub, e.zone, &n) < 0) {
    entries_.resize(next_);
    damaged_ = true;
    return FIO_EIO;
  }
  next_++;
  std::memset(entry, 0, sizeof *entry);
  fillStat(n, &entry->stat);
  std::memcpy(entry->name, e.name.data(), e.name.size());
  entry->name[e.name.size()] = '\0';
  return 1;
}

}  // namespace pfs
