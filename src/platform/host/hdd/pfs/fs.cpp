/*
 * The mounted PFS file system. Fs holds the super block, the Volume, the in-memory Bitmap, weak
 * Node pointers keyed by (sub, zone) for open files, and the attached handles. A changing
 * operation resolves its path with findParent and walk, changes directory data and bitmap bits in
 * memory, stages blocks in one Txn and calls apply. apply adds the bitmap's changed chunks to that
 * Txn and commits it through the journal. refreshNode then copies committed inodes into open Nodes
 * so their handles see the change.
 */
#include "platform/host/hdd/pfs/fs.h"

#include "platform/clock.h"
#include "platform/fileio.h"
#include "platform/host/fileio/confine.h"
#include "platform/host/hdd/pfs/file.h"

namespace pfs {

namespace {

// Undoes the bitmap changes of an operation that returns before applying them.
struct BitmapGuard {
  // After a successful apply, keep has emptied the change list, so this undo only reverts changes
  // left by an early return.
  Bitmap& bm;
  ~BitmapGuard() { bm.undo(); }
};

// A PFS path's names: the confined-folder rule with PFS's name length.
int splitPfsPath(const std::string& path, std::vector<std::string>* names) {
  ConfineRules rules;
  rules.maxName = kMaxName;
  return confineSplit(path, rules, names);
}

// The type sits in the top four bits of mode.
uint8_t typeNibble(uint16_t mode) { return static_cast<uint8_t>((mode & kModeType) >> 12); }

}  // namespace

// The 64-bit size is split into a low and a high 32-bit half. The private fields carry uid, gid
// and the block and data counts straight from the inode bytes.
void fillStat(const Inode& n, IoStat* st) {
  std::memset(st, 0, sizeof *st);
  const uint8_t* p = n.raw.data();
  st->mode = n.mode();
  st->attr = n.attr();
  st->size = static_cast<uint32_t>(n.size());
  st->hisize = static_cast<uint32_t>(n.size() >> 32);
  std::memcpy(st->ctime, p + kInCtime, 8);
  std::memcpy(st->atime, p + kInAtime, 8);
  std::memcpy(st->mtime, p + kInMtime, 8);
  st->private_[0] = getLe16(p + kInUid);
  st->private_[1] = getLe16(p + kInGid);
  st->private_[2] = getLe32(p + kInBlocks);
  st->private_[3] = getLe32(p + kInNumData);
}

// The super block is read and checked first. Then the journal position is checked (after the super
// and bitmap zones of piece 0, inside that piece) and the root is checked (a valid zone after the
// journal). The journal is overlaid, and the bitmaps and root folder are loaded. Only a writable
// mount replays the journal to disk, adopts new pieces, and reloads the bitmaps from the result.
int Fs::mount(std::shared_ptr<ApaImage> image, std::vector<Piece> pieces, bool writable, std::shared_ptr<Fs>* out) {
  // Piece 0 must hold the super sector and its backup.
  if (pieces.empty() || pieces[0].sectors < kSuperSector + 2) return FIO_EIO;
  uint8_t sector[512];
  {
    Volume probe(image, pieces, kZoneSize);
    if (probe.readSectors(0, kSuperSector, 1, sector) < 0) return FIO_EIO;
  }
  Super s = decodeSuper(sector);
  int r = checkSuper(s, static_cast<uint32_t>(pieces.size() - 1));
  if (r < 0) return r;
  auto fs = std::shared_ptr<Fs>(new Fs());
  fs->super_ = s;
  fs->writable_ = writable && image->writable();
  fs->vol_ = std::make_unique<Volume>(image, pieces, s.zoneSize);
  Volume& v = *fs->vol_;
  uint32_t spz = v.sectorsPerZone();
  uint32_t logCount = s.log.count;
  // This is the zone after the one holding the super sector, plus the zones of piece 0's bitmap.
  uint32_t firstLog = kSuperSector / spz + 1 + bitmapZones(v.zones(0), spz);
  if (s.log.zone < firstLog || static_cast<uint64_t>(s.log.zone) + logCount > v.zones(0) || !v.validSeg(s.root) ||
      s.root.zone < s.log.zone + logCount)
    return FIO_EIO;
  for (uint32_t sub = 1; sub < pieces.size(); sub++)
    if (reservedZones(sub, v.zones(sub), spz, logCount) >= v.zones(sub)) return FIO_EIO;
  // First everything in memory: a pending journal as an overlay, the bitmaps
  // and the root directory. Only a file system read soundly is written to.
  if ((r = replayJournal(v, s.log, false)) < 0) return FIO_EIO;
  uint32_t adopted = s.numSubs + 1;
  v.usePieces(adopted);
  if (fs->bitmap_.load(v, adopted) < 0) return FIO_EIO;
  Dir root;
  // A root that is not a folder counts as damage.
  if ((r = loadDir(v, nullptr, 0, s.root.zone, &root)) < 0) return r == FIO_ENOTDIR ? FIO_EIO : r;
  if (fs->writable_) {
    Volume whole(image, pieces, s.zoneSize);
    if ((r = replayJournal(whole, s.log, true)) < 0) return r;
    if (pieces.size() > adopted) {
      // Sub-partitions added since the last mount join the file system.
      for (uint32_t sub = adopted; sub < pieces.size(); sub++) {
        uint32_t zones = whole.zones(sub);
        uint32_t sectors = bitmapSectors(zones);
        std::vector<uint8_t> bits(static_cast<size_t>(sectors) * 512, 0);
        // Each reserved zone is marked used: with 3 reserved zones, bits[0] becomes 0x07.
        for (uint32_t z = 0; z < reservedZones(sub, zones, spz, logCount); z++) bits[z / 8] |= 1u << (z % 8);
        if ((r = whole.writeSectors(sub, bitmapStart(sub, spz), sectors, bits.data())) < 0) return r;
      }
      // The super block and its backup are written identically, which is what check compares.
      fs->super_.numSubs = static_cast<uint32_t>(pieces.size() - 1);
      encodeSuper(fs->super_, sector);
      if ((r = whole.writeSectors(0, kSuperSector, 1, sector)) < 0) return r;
      if ((r = whole.writeSectors(0, kSuperSector + 1, 1, sector)) < 0) return r;
    }
    fs->vol_ = std::make_unique<Volume>(image, pieces, s.zoneSize);
    fs->vol_->usePieces(fs->super_.numSubs + 1);
    if (fs->bitmap_.load(*fs->vol_, fs->super_.numSubs + 1) < 0) return FIO_EIO;
  } else {
    Block h;
    Block empty;
    emptyLogHeader(empty.data());
    // A failed read of the journal header leaves overlaid_ false.
    fs->overlaid_ = v.readBlock(0, s.log.zone * spz, &h) == 0 && h != empty;
  }
  *out = fs;
  return 0;
}

Fs::~Fs() {
  if (writable_) vol_->image().flush();
}

// A read-only mount that overlaid a pending journal never replayed it to disk, so it cannot become
// writable (EBUSY).
int Fs::makeWritable() {
  if (writable_) return 0;
  if (!vol_->image().writable()) return FIO_EROFS;
  if (overlaid_) return FIO_EBUSY;
  writable_ = true;
  return 0;
}

void Fs::stamp(uint8_t now[8]) const { platformLocalTime(now); }

// The bitmap chunks go into the same Txn, so they commit together with the operation's blocks. A
// failure undoes the bitmap in memory.
int Fs::apply(Txn& txn) {
  bitmap_.stage(txn, vol_->sectorsPerZone());
  int r = commit(*vol_, super_.log, txn);
  if (r < 0) {
    bitmap_.undo();
    return r;
  }
  bitmap_.keep();
  return 0;
}

// Every open handle to the same inode shares one Node; an expired entry is replaced by a fresh
// Node made from loaded.
std::shared_ptr<Node> Fs::nodeOf(const Inode& loaded) {
  std::pair<uint32_t, uint32_t> key{loaded.self.sub, loaded.self.zone};
  if (auto n = nodes_[key].lock()) return n;
  auto n = std::make_shared<Node>();
  n->inode = loaded;
  nodes_[key] = n;
  return n;
}

// An open Node's in-memory inode wins over the disk copy; expired entries found here are erased.
int Fs::inodeAt(uint32_t sub, uint32_t zone, Inode* out) {
  auto it = nodes_.find({sub, zone});
  if (it != nodes_.end()) {
    if (auto n = it->second.lock()) {
      *out = n->inode;
      return 0;
    }
    nodes_.erase(it);
  }
  return loadInode(*vol_, nullptr, sub, zone, out);
}

void Fs::refreshNode(const Inode& n) {
  auto it = nodes_.find({n.self.sub, n.self.zone});
  if (it == nodes_.end()) return;
  if (auto node = it->second.lock()) node->inode = n;
}

// The set is copied first because finish detaches, which removes the handle from handles_.
void Fs::closeAll() {
  std::set<Handle*> all = handles_;
  for (Handle* h : all) h->finish();
  handles_.clear();
  if (writable_) vol_->image().flush();
}

// Use::Look only loads the folder. Use::Change also runs checkEntryRefs, so no change rests on an
// entry pointing outside the volume.
int Fs::readDir(uint32_t sub, uint32_t zone, Use use, Dir* out) {
  int r = loadDir(*vol_, nullptr, sub, zone, out);
  if (r < 0 || use == Use::Look) return r;
  return checkEntryRefs(*vol_, *out);
}

// Each name must be a folder entry (type 1); *out is set only on success.
int Fs::walk(const std::vector<std::string>& names, Dir* out, Use use) {
  Dir d;
  int r = readDir(0, super_.root.zone, use, &d);
  if (r < 0) return r;
  for (const std::string& name : names) {
    Dirent e;
    if ((r = findEntry(d, name, &e)) < 0) return r;
    if (e.type != 1) return FIO_ENOTDIR;
    Dir next;
    if ((r = readDir(e.sub, e.zone, use, &next)) < 0) return r;
    d = std::move(next);
  }
  *out = std::move(d);
  return 0;
}

// The root itself gives EACCES. A missing leaf is not an error: exists is false, and with forNew
// the leaf must also pass confineNewName.
int Fs::findParent(const std::string& path, Found* out, bool forNew, Use use) {
  std::vector<std::string> names;
  int r = splitPfsPath(path, &names);
  if (r < 0) return r;
  if (names.empty()) return FIO_EACCES;  // the root itself
  out->leaf = names.back();
  names.pop_back();
  if ((r = walk(names, &out->parent, use)) < 0) return r;
  r = findEntry(out->parent, out->leaf, &out->entry);
  if (r == FIO_ENOENT) {
    out->exists = false;
    if (forNew) {
      ConfineRules rules;
      if ((r = confineNewName(out->leaf, rules)) < 0) return r;
    }
    return 0;
  }
  if (r < 0) return r;
  out->exists = true;
  return 0;
}

// A new file's inode zone is taken near its parent, and sector 2 of that zone gets an empty
// attribute area in the same Txn as the entry. Then, for new and existing files alike, the shared
// Node is used, O_TRUNC frees the file's zones, and opening for writing clears kAttrClosed; these
// changes commit before the handle is made.
int Fs::open(const std::string& path, int flags, int mode, std::unique_ptr<DeviceFile>* out) {
  bool writes = (flags & FIO_O_WRONLY) != 0;
  const bool changes = writes || (flags & (FIO_O_CREAT | FIO_O_TRUNC));
  if (changes && !writable_) return FIO_EROFS;
  Found f;
  std::vector<std::string> names;
  int r = splitPfsPath(path, &names);
  if (r < 0) return r;
  if (names.empty()) return FIO_EISDIR;
  if ((r = findParent(path, &f, (flags & FIO_O_CREAT) != 0, changes ? Use::Change : Use::Look)) < 0) return r;
  BitmapGuard guard{bitmap_};
  uint8_t now[8];
  stamp(now);
  Inode n;
  if (!f.exists) {
    if (!(flags & FIO_O_CREAT)) return FIO_ENOENT;
    // A new file: its inode near its folder's, then the entry that shows it.
    Seg at;
    Seg near{f.parent.inode.self.zone, f.parent.inode.self.sub, 0};
    if (!allocZone(bitmap_, near, &at)) return FIO_ENOSPC;
    n = newInode(at, static_cast<uint16_t>(kModeFile | (mode & 0xFFF)), 0, now);
    Txn txn;
    stageInode(txn, vol_->sectorsPerZone(), n);
    Block attrArea;
    emptyAttributeArea(attrArea.data());
    // The attribute area is written at sector 2 of the inode's zone.
    txn.put(at.sub, at.zone * vol_->sectorsPerZone() + 2, attrArea);
    if ((r = addEntry(*vol_, bitmap_, f.parent, f.leaf, at, typeNibble(n.mode()))) < 0) return r;
    if ((r = stageDir(*vol_, txn, f.parent, now)) < 0) return r;
    if ((r = apply(txn)) < 0) return r;
    refreshNode(f.parent.inode);
  } else {
    if ((flags & FIO_O_CREAT) && (flags & FIO_O_EXCL)) return FIO_EEXIST;
    if ((r = inodeAt(f.entry.sub, f.entry.zone, &n)) < 0) return r;
    if (n.isDir()) return FIO_EISDIR;
    // Only regular files open; any other non-folder type gives EACCES.
    if ((n.mode() & kModeType) != kModeFile) return FIO_EACCES;
  }
  std::shared_ptr<Node> node = nodeOf(n);
  Inode& in = node->inode;
  Inode before = in;
  Txn t;
  if (flags & FIO_O_TRUNC) {
    // Truncation frees the data and lists and empties the attribute area.
    truncateInode(bitmap_, in);
    Block attrArea;
    emptyAttributeArea(attrArea.data());
    t.put(in.self.sub, in.self.zone * vol_->sectorsPerZone() + 2, attrArea);
  }
  // A file open for writing is not closed cleanly until it is closed.
  if (writes && (in.attr() & kAttrClosed)) in.setAttr(in.attr() & ~kAttrClosed);
  // A commit failure restores the inode in memory; the guard and apply return any zones freed by
  // truncation.
  if (!t.empty() || in.raw != before.raw) {
    stageInode(t, vol_->sectorsPerZone(), in);
    if ((r = apply(t)) < 0) {
      in = before;
      return r;
    }
  }
  *out = std::make_unique<FileHandle>(shared_from_this(), node, flags);
  return 0;
}

// A damaged folder still opens: its handle lists the entries before the damage, "." and ".."
// included, then returns EIO.
int Fs::dopen(const std::string& path, std::unique_ptr<DeviceFile>* out) {
  std::vector<std::string> names;
  int r = splitPfsPath(path, &names);
  if (r < 0) return r;
  Dir d;
  if ((r = walk(names, &d, Use::Look)) < 0) return r;
  std::vector<Dirent> entries;
  bool damaged = parseDir(d.data, &entries) < 0;
  *out = std::make_unique<DirHandle>(shared_from_this(), std::move(entries), damaged);
  return 0;
}

int Fs::getstat(const std::string& path, IoStat* st) {
  std::vector<std::string> names;
  int r = splitPfsPath(path, &names);
  if (r < 0) return r;
  Inode n;
  if (names.empty()) {
    if ((r = inodeAt(0, super_.root.zone, &n)) < 0) return r;
  } else {
    Found f;
    if ((r = findParent(path, &f, false, Use::Look)) < 0) return r;
    if (!f.exists) return FIO_ENOENT;
    if ((r = inodeAt(f.entry.sub, f.entry.zone, &n)) < 0) return r;
  }
  fillStat(n, st);
  return 0;
}

// Size changes are refused. A mode change keeps the type bits and is ignored for links. New
// attributes are the caller's bits masked with 0xFF5F plus the inode's own kAttrClosed and
// kAttrSubdir. The inode is committed even when mask selects nothing.
int Fs::chstat(const std::string& path, const IoStat* st, unsigned mask) {
  if (!writable_) return FIO_EROFS;
  if (!st) return FIO_EINVAL;
  if (mask & FIO_CST_SIZE) return FIO_EACCES;
  std::vector<std::string> names;
  int r = splitPfsPath(path, &names);
  if (r < 0) return r;
  Inode n;
  if (names.empty()) {
    if ((r = inodeAt(0, super_.root.zone, &n)) < 0) return r;
  } else {
    Found f;
    if ((r = findParent(path, &f, false, Use::Change)) < 0) return r;
    if (!f.exists) return FIO_ENOENT;
    if ((r = inodeAt(f.entry.sub, f.entry.zone, &n)) < 0) return r;
  }
  if ((mask & FIO_CST_MODE) && (n.mode() & kModeType) != kModeLink)
    n.setMode(static_cast<uint16_t>((n.mode() & kModeType) | (st->mode & 0xFFF)));
  if (mask & FIO_CST_ATTR)
    n.setAttr(static_cast<uint16_t>((n.attr() & (kAttrClosed | kAttrSubdir)) | (st->attr & 0xFF5F)));
  if (mask & FIO_CST_CT) std::memcpy(&n.raw[kInCtime], st->ctime, 8);
  if (mask & FIO_CST_AT) std::memcpy(&n.raw[kInAtime], st->atime, 8);
  if (mask & FIO_CST_MT) std::memcpy(&n.raw[kInMtime], st->mtime, 8);
  Txn txn;
  stageInode(txn, vol_->sectorsPerZone(), n);
  if ((r = apply(txn)) < 0) return r;
  refreshNode(n);
  return 0;
}

// The inode zone is taken near the parent and the data zone near the inode. Record 0 (".", "..")
// fills the first half of the data zone's first block, and the rest of that block stays zero. The
// new folder, its record and the parent's entry commit in one Txn.
int Fs::mkdir(const std::string& path, int mode) {
  if (!writable_) return FIO_EROFS;
  Found f;
  int r = findParent(path, &f, true, Use::Change);
  if (r == FIO_EACCES) return FIO_EEXIST;  // the root
  if (r < 0) return r;
  if (f.exists) return FIO_EEXIST;
  BitmapGuard guard{bitmap_};
  uint8_t now[8];
  stamp(now);
  Seg at, data;
  Seg near{f.parent.inode.self.zone, f.parent.inode.self.sub, 0};
  if (!allocZone(bitmap_, near, &at)) return FIO_ENOSPC;
  if (!allocZone(bitmap_, at, &data)) return FIO_ENOSPC;
  Inode n = newInode(at, static_cast<uint16_t>(kModeDir | (mode & 0xFFF)), kAttrClosed | kAttrSubdir, now);
  n.entries.push_back(data);
  n.setSize(kRecord);
  Txn txn;
  stageInode(txn, vol_->sectorsPerZone(), n);
  Block rec{};
  firstRecord(at, f.parent.inode.self, rec.data());
  txn.put(data.sub, data.zone * vol_->sectorsPerZone(), rec);
  if ((r = addEntry(*vol_, bitmap_, f.parent, f.leaf, at, 1)) < 0) return r;
  if ((r = stageDir(*vol_, txn, f.parent, now)) < 0) return r;
  if ((r = apply(txn)) < 0) return r;
  refreshNode(f.parent.inode);
  return 0;
}

// A folder holding anything besides "." and ".." gives ENOTEMPTY, and one with a live Node gives
// EBUSY. The count test runs first, so operator[] never adds an entry here.
int Fs::rmdir(const std::string& path) {
  if (!writable_) return FIO_EROFS;
  Found f;
  int r = findParent(path, &f, false, Use::Change);
  if (r < 0) return r;
  if (!f.exists) return FIO_ENOENT;
  Dir victim;
  if ((r = readDir(f.entry.sub, f.entry.zone, Use::Change, &victim)) < 0) return r;
  std::vector<Dirent> inside;
  if ((r = parseDir(victim.data, &inside)) < 0) return r;
  for (const Dirent& e : inside)
    if (e.name != "." && e.name != "..") return FIO_ENOTEMPTY;
  if (nodes_.count({victim.inode.self.sub, victim.inode.self.zone}) &&
      nodes_[{victim.inode.self.sub, victim.inode.self.zone}].lock())
    return FIO_EBUSY;
  BitmapGuard guard{bitmap_};
  uint8_t now[8];
  stamp(now);
  removeEntry(f.parent, f.entry.offset);
  releaseInode(bitmap_, victim.inode);
  Txn txn;
  if ((r = stageDir(*vol_, txn, f.parent, now)) < 0) return r;
  if ((r = apply(txn)) < 0) return r;
  refreshNode(f.parent.inode);
  return 0;
}

// The inode is read from disk, not from an open Node, because an open file is refused anyway.
int Fs::remove(const std::string& path) {
  if (!writable_) return FIO_EROFS;
  Found f;
  int r = findParent(path, &f, false, Use::Change);
  if (r < 0) return r;
  if (!f.exists) return FIO_ENOENT;
  Inode n;
  if ((r = loadInode(*vol_, nullptr, f.entry.sub, f.entry.zone, &n)) < 0) return r;
  if (n.isDir()) return FIO_EISDIR;
  auto it = nodes_.find({n.self.sub, n.self.zone});
  if (it != nodes_.end() && !it->second.expired()) return FIO_EBUSY;  // open
  BitmapGuard guard{bitmap_};
  uint8_t now[8];
  stamp(now);
  removeEntry(f.parent, f.entry.offset);
  releaseInode(bitmap_, n);
  Txn txn;
  if ((r = stageDir(*vol_, txn, f.parent, now)) < 0) return r;
  if ((r = apply(txn)) < 0) return r;
  refreshNode(f.parent.inode);
  return 0;
}

// Renaming a path to itself only confirms that it exists. An existing destination is never
// replaced. All changed folders are staged into one Txn and applied together.
int Fs::rename(const std::string& from, const std::string& to) {
  if (!writable_) return FIO_EROFS;
  std::vector<std::string> a, b;
  int r = splitPfsPath(from, &a);
  if (r < 0) return r;
  if ((r = splitPfsPath(to, &b)) < 0) return r;
  if (a.empty() || b.empty()) return FIO_EACCES;
  if (a == b) {
    Found f;
    if ((r = findParent(from, &f, false, Use::Look)) < 0) return r;
    return f.exists ? 0 : FIO_ENOENT;
  }
  // Never into itself or its own subtree.
  if (b.size() > a.size() && std::equal(a.begin(), a.end(), b.begin())) return FIO_EINVAL;
  Found src, dst;
  if ((r = findParent(from, &src, false, Use::Change)) < 0) return r;
  if (!src.exists) return FIO_ENOENT;
  if ((r = findParent(to, &dst, true, Use::Change)) < 0) return r;
  if (dst.exists) return FIO_EEXIST;  // never replaces an entry
  Inode moved;
  if ((r = inodeAt(src.entry.sub, src.entry.zone, &moved)) < 0) return r;
  BitmapGuard guard{bitmap_};
  uint8_t now[8];
  stamp(now);
  Seg target{src.entry.zone, src.entry.sub, 1};
  Txn txn;
  bool sameParent = src.parent.inode.self == dst.parent.inode.self;
  // Removing first lets addEntry reuse the space just freed in the same folder.
  if (sameParent) {
    removeEntry(src.parent, src.entry.offset);
    if ((r = addEntry(*vol_, bitmap_, src.parent, dst.leaf, target, src.entry.type)) < 0) return r;
    if ((r = stageDir(*vol_, txn, src.parent, now)) < 0) return r;
  } else {
    // Across folders the new entry is added first; if addEntry fails, the source folder has only
    // been changed in memory.
    if ((r = addEntry(*vol_, bitmap_, dst.parent, dst.leaf, target, src.entry.type)) < 0) return r;
    removeEntry(src.parent, src.entry.offset);
    if (moved.isDir()) {
      // The moved folder's ".." now names its new parent.
      Dir self;
      if ((r = readDir(target.sub, target.zone, Use::Change, &self)) < 0) return r;
      std::vector<Dirent> entries;
      parseDir(self.data, &entries);
      // ".." is expected as the second entry, as firstRecord lays it out.
      if (entries.size() < 2 || entries[1].name != "..") return FIO_EIO;
      retarget(self, entries[1].offset, dst.parent.inode.self);
      if ((r = stageDir(*vol_, txn, self, now)) < 0) return r;
    }
    if ((r = stageDir(*vol_, txn, src.parent, now)) < 0) return r;
    if ((r = stageDir(*vol_, txn, dst.parent, now)) < 0) return r;
  }
  if ((r = apply(txn)) < 0) return r;
  refreshNode(src.parent.inode);
  refreshNode(dst.parent.inode);
  return 0;
}

}  // namespace pfs
