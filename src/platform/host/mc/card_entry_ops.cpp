// Entry operations: make folder, delete, rename, set information.
#include <algorithm>
#include <cstring>

#include "platform/host/mc/card.h"

namespace mcfs {
// mkdir, rename and setInfo use this for new names. Too long gives ENAMETOOLONG before any
// character is tested; empty, "." and "..", control characters, '/', '?' and '*' give EINVAL.
int checkEntryName(std::string_view name) {
  if (name.size() > kNameMax) return FIO_ENAMETOOLONG;
  if (name.empty() || name == "." || name == "..") return FIO_EINVAL;
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '?' || c == '*') return FIO_EINVAL;
  return 0;
}

int Card::mkdir(std::string_view path) {
  Op op(*this);
  if (!writable()) return FIO_EROFS;
  Found parent;
  std::string leaf;
  if (int r = resolveParent(path, &parent, &leaf); r < 0) return r;
  if (int r = checkEntryName(leaf); r < 0) return r;
  Dir& d = parent.self;
  uint32_t slot, k;
  Entry existing;
  // Only ENOENT lets mkdir go on; a found entry gives EEXIST and any read error is passed up.
  if (int r = findIn(d, leaf, &slot, &existing); r != FIO_ENOENT) return r < 0 ? r : FIO_EEXIST;
  // addSlot may grow the parent's chain and rewrite its length before the new cluster is taken.
  if (int r = addSlot(d, &slot); r < 0) return r;
  if (int r = allocate(&k); r < 0) return r;

  uint8_t t[8];
  now_(t);
  Entry parentDot;
  // The parent's own "." tells where the parent itself is linked, which the new ".." copies.
  if (int r = readEntry(slotPage(d, 0), &parentDot); r < 0) return r;
  Entry dot, dotdot, e;
  dot.setMode(kModeNewDir);
  // "." points at the parent folder's chain and at the slot holding the new entry, not at the new
  // folder's cluster.
  dot.setCluster(d.first);
  dot.setDirEntry(slot);
  dot.setCreated(t);
  dot.setModified(t);
  dot.setName(".");
  dotdot.setMode(kModeNewDir);
  // ".." copies the parent's "." link, and both its times come from the parent's creation time.
  dotdot.setCluster(parentDot.cluster());
  dotdot.setDirEntry(parentDot.dirEntry());
  dotdot.setCreated(parentDot.created());
  dotdot.setModified(parentDot.created());
  dotdot.setName("..");
  writeEntry(clusterPage(k), dot);
  writeEntry(clusterPage(k) + 1, dotdot);

  e.setMode(kModeNewDir);
  // A length of 2 covers the "." and ".." pages written into the new cluster.
  e.setLength(2);
  e.setCluster(k);
  e.setCreated(t);
  e.setModified(t);
  e.setName(leaf);
  writeEntry(slotPage(d, slot), e);
  return op.done(touchDir(d));
}

// An open file keeps its entry in its node and writes it back on every write,
// truncate and close: a changed entry goes to the node as well as to the card.
int Card::saveEntry(Op& op, uint32_t page, const Entry& e) {
  writeEntry(page, e);
  // The open node's copy is replaced only when op.done(0) reports no error.
  int r = op.done(0);
  if (r < 0) return r;
  if (auto node = nodeAt(page)) node->entry = e;
  return 0;
}

// Deletes a resolved entry: the mode loses its exists bit, everything else of
// the entry stays; the chain is released. The parent is left as it was.
int Card::removeFound(const Found& f) {
  // Neither the root nor the "." and ".." slots (0 and 1) can be deleted.
  if (f.root || f.slot < 2) return FIO_EINVAL;
  if (!writable()) return FIO_EROFS;
  const Entry& e = f.entry;
  if (!(e.mode() & MODE_WRITE)) return FIO_EACCES;
  if (e.isDir()) {
    Dir d;
    if (int r = loadDir(e, f.page, &d); r < 0) return r;
    // Gives EIO when the folder's chain is an ancestor's, so that a live folder's chain is never
    // released.
    if (std::find(f.ancestors.begin(), f.ancestors.end(), d.first) != f.ancestors.end()) return FIO_EIO;
    // Only slots 2 and up are tested: a folder that holds just "." and ".." counts as empty.
    for (uint32_t s = 2; s < d.length; ++s) {
      Entry child;
      if (int r = readEntry(slotPage(d, s), &child); r < 0) return r;
      if (child.exists()) return FIO_ENOTEMPTY;
    }
  } else if (nodeAt(f.page)) {
    return FIO_EBUSY;
  }
  // freeChain walks the whole chain before clearing anything, so a damaged chain fails with the
  // entry still present.
  if (e.cluster() != kNoCluster)
    if (int r = freeChain(e.cluster()); r < 0) return r;
  Entry gone = e;
  gone.setMode(e.mode() & ~MODE_EXISTS);
  return writeEntry(f.page, gone);
}

int Card::removeFile(std::string_view path) {
  Op op(*this);
  Found f;
  if (int r = resolve(path, &f); r < 0) return r;
  if (f.entry.isDir()) return FIO_EISDIR;
  return op.done(removeFound(f));
}

int Card::removeDir(std::string_view path) {
  Op op(*this);
  Found f;
  if (int r = resolve(path, &f); r < 0) return r;
  if (!f.entry.isDir()) return FIO_ENOTDIR;
  return op.done(removeFound(f));
}

// Deletes either kind of entry; removeFile and removeDir add the type test first.
int Card::removeEntry(std::string_view path) {
  Op op(*this);
  Found f;
  if (int r = resolve(path, &f); r < 0) return r;
  return op.done(removeFound(f));
}

// Renames in place, or moves the entry to another folder (its data stays put).
int Card::rename(std::string_view from, std::string_view to) {
  Op op(*this);
  if (!writable()) return FIO_EROFS;
  Found src, dst;
  std::string leaf;
  if (int r = resolve(from, &src); r < 0) return r;
  if (src.root || src.slot < 2) return FIO_EINVAL;
  if (int r = resolveParent(to, &dst, &leaf); r < 0) return r;
  if (int r = checkEntryName(leaf); r < 0) return r;
  Dir& d = dst.self;
  uint32_t slot;
  Entry existing;
  int found = findIn(d, leaf, &slot, &existing);
  if (found < 0 && found != FIO_ENOENT) return found;
  // Folders are compared by their first cluster.
  bool sameFolder = d.first == src.parent.first;
  // An existing target is accepted only when it is the source itself, and then nothing changes.
  if (found == 0) return sameFolder && slot == src.slot ? 0 : FIO_EEXIST;
  Entry e = src.entry;
  e.setName(leaf);
  if (sameFolder) return saveEntry(op, src.page, e);
  // A move: never into the folder itself or below it, never a file in use.
  if (e.isDir() && std::find(dst.ancestors.begin(), dst.ancestors.end(), e.cluster()) != dst.ancestors.end())
    return FIO_EINVAL;
  // A moved file must not be open; a moved folder needs no open file anywhere on the card.
  if (nodeAt(src.page) || (e.isDir() && openFiles() > 0)) return FIO_EBUSY;
  if (int r = addSlot(d, &slot); r < 0) return r;
  writeEntry(slotPage(d, slot), e);
  if (e.isDir()) {
    Dir moved;
    if (int r = loadDir(e, slotPage(d, slot), &moved); r < 0) return r;
    Entry dot, dotdot, parentDot;
    if (readEntry(slotPage(moved, 0), &dot) < 0 || readEntry(slotPage(moved, 1), &dotdot) < 0 ||
        readEntry(slotPage(d, 0), &parentDot) < 0)
      return FIO_EIO;
    // The moved folder's "." names its new parent and slot, and its ".." takes the new parent's
    // own link, just as mkdir sets them.
    dot.setCluster(d.first);
    dot.setDirEntry(slot);
    dotdot.setCluster(parentDot.cluster());
    dotdot.setDirEntry(parentDot.dirEntry());
    writeEntry(slotPage(moved, 0), dot);
    writeEntry(slotPage(moved, 1), dotdot);
  }
  Entry gone = src.entry;
  gone.setMode(gone.mode() & ~MODE_EXISTS);
  // The old slot keeps everything but its exists bit; the chain is not freed, because the new
  // entry owns it.
  writeEntry(src.page, gone);
  if (int r = touchDir(d); r < 0) return r;
  // The destination is stamped first; only the source's result reaches op.done.
  return op.done(touchDir(src.parent));
}

int Card::setInfo(std::string_view path, const McTable& rec, unsigned mask) {
  Op op(*this);
  if (!writable()) return FIO_EROFS;
  Found f;
  if (int r = resolve(path, &f); r < 0) return r;
  if (f.root || f.slot < 2) return FIO_ENOENT;
  Entry e = f.entry;
  const uint16_t kept = MODE_EXISTS | MODE_FILE | MODE_DIR;
  // Restore replaces every mode bit except exists, file and folder from rec.attr, then sets both
  // times.
  if (mask == MC_INFO_RESTORE) {
    e.setMode(static_cast<uint16_t>((e.mode() & kept) | (rec.attr & ~kept)));
    mask = MC_INFO_CTIME | MC_INFO_MTIME;
  }
  if (mask & MC_INFO_NAME) {
    std::string_view name(rec.entryName, strnlen(rec.entryName, sizeof rec.entryName));
    // An overlong name is cut to kNameMax - 1 characters instead of being refused.
    if (name.size() > kNameMax - 1) name = name.substr(0, kNameMax - 1);
    if (checkEntryName(name) < 0) return FIO_EINVAL;
    uint32_t slot;
    Entry other;
    int found = findIn(f.parent, name, &slot, &other);
    // The entry's own slot is no clash; another entry with that name gives EEXIST.
    if (found == 0 && slot != f.slot) return FIO_EEXIST;
    if (found < 0 && found != FIO_ENOENT) return found;
    e.setName(name);
  }
  if (mask & MC_INFO_CTIME) e.setCreated(rec.created);
  if (mask & MC_INFO_MTIME) e.setModified(rec.modified);
  if (mask & MC_INFO_ATTR) {
    const uint16_t m = static_cast<uint16_t>(~kept);
    e.setMode(static_cast<uint16_t>((e.mode() & ~m) | (rec.attr & m)));
  }
  if (mask & MC_INFO_ATTR_WORD) e.setAttr(rec.sizeHigh);
  if (mask & MC_INFO_MODE_ALL) {
    // Applied last, after the other mode changes.
    const uint16_t m = 0x380F;
    e.setMode(static_cast<uint16_t>((e.mode() & ~m) | (rec.attr & m)));
  }
  return saveEntry(op, f.page, e);
}

int Card::chstat(std::string_view path, const IoStat& st, unsigned mask) {
  Op op(*this);
  if (!writable()) return FIO_EROFS;
  Found f;
  if (int r = resolve(path, &f); r < 0) return r;
  if (f.root) return FIO_EINVAL;
  Entry e = f.entry;
  // The exists, file and folder bits are kept; the other mode bits come from st.mode.
  if (mask & FIO_CST_MODE) {
    const uint16_t m = static_cast<uint16_t>(~(MODE_EXISTS | MODE_FILE | MODE_DIR));
    e.setMode(static_cast<uint16_t>((e.mode() & ~m) | (st.mode & m)));
  }
  if (mask & FIO_CST_ATTR) e.setAttr(st.attr);
  if (mask & FIO_CST_CT) e.setCreated(st.ctime);
  if (mask & FIO_CST_MT) e.setModified(st.mtime);
  return saveEntry(op, f.page, e);
}

// Turns FIO errors into the card library's result codes. Unlisted negative errors become -2, and
// zero or positive values pass through unchanged.
int mcResultFor(int e) {
  switch (e) {
    case FIO_ENOENT: case FIO_EEXIST: case FIO_EINVAL: case FIO_ENAMETOOLONG: case FIO_ENOTDIR:
      return -4;
    case FIO_EACCES: case FIO_EBUSY: case FIO_EROFS: case FIO_EISDIR:
      return -5;
    case FIO_ENOTEMPTY:
      return -6;
    case FIO_ENOSPC:
      return -3;
    case FIO_EMFILE:
      return -7;
    case FIO_ENODEV:
      return -10;
    default:
      return e < 0 ? -2 : e;
  }
}

}  // namespace mcfs
