// Folders: reading and writing entries, resolving paths, choosing slots, listing.
#include <algorithm>
#include <cstring>

#include "platform/host/mc/card.h"

namespace mcfs {
namespace {

// A card path's names: split at '/' only, "." and ".." settled by name (cards
// have no links, and ".." at the root stays at the root).
std::vector<std::string_view> splitCardPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    std::string_view c = path.substr(i, j - i);
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!c.empty() && c != ".") {
      parts.push_back(c);
    }
    i = j + 1;
  }
  return parts;
}

bool closesCycle(const std::vector<uint32_t>& ancestors, uint32_t first) {
  return std::find(ancestors.begin(), ancestors.end(), first) != ancestors.end();
}

}  // namespace

int Card::readEntry(uint32_t p, Entry* out) {
  const uint8_t* d;
  if (int r = page(p, &d); r < 0) return r;
  std::memcpy(out->raw.data(), d, kEntrySize);
  return 0;
}

int Card::writeEntry(uint32_t p, const Entry& e) {
  std::memcpy(pageOverwrite(p), e.raw.data(), kEntrySize);
  return 0;
}

int Card::loadDir(const Entry& own, uint32_t selfPage, Dir* out) {
  if (!own.exists() || !own.isDir()) return FIO_ENOTDIR;
  uint32_t len = own.length();
  if (len < 2 || len > 2 * sb_.allocEnd) return FIO_EIO;
  out->first = own.cluster();
  out->length = len;
  out->selfPage = selfPage;
  if (int r = walkChain(out->first, (len + 1) / 2, &out->chain); r < 0) return r;
  // Read the folder's pages in as few transfers as possible; a page that fails
  // here is read again alone when it is needed.
  for (uint32_t s = 0; s < len;) {
    uint32_t first = slotPage(*out, s), count = 1;
    while (s + count < len && slotPage(*out, s + count) == first + count) ++count;
    prefetch(first, count);
    s += count;
  }
  return 0;
}

int Card::rootDir(Dir* out) {
  uint32_t selfPage = clusterPage(sb_.rootCluster);
  Entry dot;
  if (int r = readEntry(selfPage, &dot); r < 0) return r;
  if (!dot.exists() || !dot.isDir()) return FIO_EIO;
  dot.setCluster(sb_.rootCluster);
  return loadDir(dot, selfPage, out) < 0 ? FIO_EIO : 0;
}

int Card::findIn(const Dir& d, std::string_view name, uint32_t* slot, Entry* out) {
  if (name.size() > kNameMax) return FIO_ENOENT;
  for (uint32_t s = 2; s < d.length; ++s) {
    Entry e;
    if (int r = readEntry(slotPage(d, s), &e); r < 0) return r;
    if (e.exists() && e.name() == name) {
      *slot = s;
      *out = e;
      return 0;
    }
  }
  return FIO_ENOENT;
}

// Walks to the entry a path names. For the root, entry is the root's "." and
// parent and self are the root.
int Card::resolve(std::string_view path, Found* out) {
  std::vector<std::string_view> parts = splitCardPath(path);
  Dir cur;
  if (int r = rootDir(&cur); r < 0) return r;
  out->ancestors.assign(1, cur.first);
  if (parts.empty()) {
    if (int r = readEntry(cur.selfPage, &out->entry); r < 0) return r;
    out->page = cur.selfPage;
    out->slot = 0;
    out->root = true;
    out->parent = cur;
    out->self = cur;
    return 0;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    uint32_t slot;
    Entry e;
    if (int r = findIn(cur, parts[i], &slot, &e); r < 0) return r;
    if (i + 1 == parts.size()) {
      out->entry = e;
      out->page = slotPage(cur, slot);
      out->slot = slot;
      out->root = false;
      out->parent = std::move(cur);
      return 0;
    }
    if (!e.isDir()) return FIO_ENOTDIR;
    Dir next;
    if (int r = loadDir(e, slotPage(cur, slot), &next); r < 0) return r;
    // A damaged folder whose chain is one of the folders above it holds nothing.
    if (closesCycle(out->ancestors, next.first)) return FIO_ENOENT;
    cur = std::move(next);
    out->ancestors.push_back(cur.first);
  }
  return 0;
}

// Walks to the folder that would hold the last component; *leaf is that component.
int Card::resolveParent(std::string_view path, Found* parent, std::string* leaf) {
  std::vector<std::string_view> parts = splitCardPath(path);
  if (parts.empty()) return FIO_EINVAL;
  leaf->assign(parts.back());
  std::string prefix;
  for (size_t i = 0; i + 1 < parts.size(); ++i) prefix.append("/").append(parts[i]);
  if (int r = resolve(prefix, parent); r < 0) return r;
  if (parent->root) return 0;
  if (!parent->entry.isDir()) return FIO_ENOTDIR;
  if (int r = loadDir(parent->entry, parent->page, &parent->self); r < 0) return r;
  if (closesCycle(parent->ancestors, parent->self.first)) return FIO_EIO;  // nothing is made in it
  parent->ancestors.push_back(parent->self.first);
  return 0;
}

// A slot for a new entry: the lowest deleted one, or a new one at the end
// (growing the folder's chain by a zeroed cluster when it is full).
int Card::addSlot(Dir& d, uint32_t* slot) {
  for (uint32_t s = 2; s < d.length; ++s) {
    Entry e;
    if (int r = readEntry(slotPage(d, s), &e); r < 0) return r;
    if (!e.exists()) {
      *slot = s;
      return 0;
    }
  }
  uint32_t s = d.length;
  if (s / 2 >= d.chain.size()) {
    uint32_t last = d.chain.back(), v, c;
    if (int r = fatGet(last, &v); r < 0) return r;
    if (v != kFatEnd) return FIO_EIO;  // the chain goes on past the folder's length
    if (int r = allocate(&c); r < 0) return r;
    if (int r = fatSet(last, kFatUsed | c); r < 0) return r;
    pageOverwrite(clusterPage(c));
    pageOverwrite(clusterPage(c) + 1);
    d.chain.push_back(c);
  }
  Entry own;
  if (int r = readEntry(d.selfPage, &own); r < 0) return r;
  d.length = s + 1;
  own.setLength(d.length);
  writeEntry(d.selfPage, own);
  *slot = s;
  return 0;
}

int Card::touchDir(const Dir& d) {
  Entry own;
  if (int r = readEntry(d.selfPage, &own); r < 0) return r;
  uint8_t t[8];
  now_(t);
  own.setModified(t);
  return writeEntry(d.selfPage, own);
}

int Card::stat(std::string_view path, Entry* out) {
  Op op(*this);
  Found f;
  if (int r = resolve(path, &f); r < 0) return r;
  *out = f.entry;
  return 0;
}

int Card::listDir(std::string_view path, std::vector<Listed>* out, bool* isRoot) {
  Op op(*this);
  out->clear();
  Found f;
  if (int r = resolve(path, &f); r < 0) return r;
  if (!f.entry.isDir()) return FIO_ENOTDIR;
  Dir d;
  if (f.root) {
    d = f.self;
  } else if (int r = loadDir(f.entry, f.page, &d); r < 0) {
    return r;
  }
  if (isRoot) *isRoot = f.root;
  // A folder that closes a cycle lists as empty: its chain is an ancestor's.
  const uint32_t length = !f.root && closesCycle(f.ancestors, d.first) ? 2 : d.length;
  for (uint32_t s = 0; s < length; ++s) {
    Listed item;
    item.slot = s;
    if (int r = readEntry(slotPage(d, s), &item.entry); r < 0) return r;
    if (!item.entry.exists()) continue;
    if (!f.root && s < 2) {
      if (s == 0) item.entry = f.entry;
      else if (int r = readEntry(f.parent.selfPage, &item.entry); r < 0) return r;
      item.entry.setName(s == 0 ? "." : "..");
    }
    out->push_back(item);
  }
  return 0;
}

}  // namespace mcfs
