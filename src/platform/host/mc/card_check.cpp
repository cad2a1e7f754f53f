/*
 * Checks a card image's file system by reading it and never writing it. It validates the
 * superblock and geometry, loads the whole FAT through the indirect FAT clusters, then walks the
 * folders breadth-first from the root. Each folder's and each file's cluster chain is claimed in
 * owner_, so a cluster reached twice, a loop, or a run into a free or bad cluster is reported. A
 * last pass counts used and free clusters and those marked in use that no chain claimed. Faults
 * are gathered as text lines; when the superblock or FAT cannot be loaded, the check stops there
 * and the counts stay at zero.
 */
#include "platform/host/mc/card_check.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>
#include <string_view>

#include "platform/host/mc/card_layout.h"

namespace mcfs {
namespace {

// Faults stored before the closing note; the list holds at most this many plus that one note.
constexpr size_t kMaxFaults = 64;
constexpr uint32_t kFatBad = 0xFFFFFFFD;
// The owner_ value of a cluster no chain has claimed; any other value indexes names_.
constexpr uint32_t kNoOwner = 0xFFFFFFFF;

// A folder waiting to be read: its chain start, slot count, and where its own
// entry lives (parent's first cluster and slot) for checking its ".".
struct PendingDir {
  std::string path;
  uint32_t first = 0;
  uint32_t length = 0;
  uint32_t parentFirst = 0;
  uint32_t slotInParent = 0;
  bool root = false;
};

class Checker {
 public:
  explicit Checker(CardImage& image) : image_(image) {}

  CardCheck run() {
    if (!loadSuperblock() || !loadFat()) return std::move(out_);
    owner_.assign(sb_.allocEnd, kNoOwner);
    walkFolders();
    countClusters();
    return std::move(out_);
  }

 private:
  // Messages longer than 511 bytes are cut. The 64th fault appends the note, and anything after it
  // is dropped.
  void fault(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    if (out_.faults.size() >= kMaxFaults) return;
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    out_.faults.emplace_back(buf);
    if (out_.faults.size() == kMaxFaults) out_.faults.emplace_back("(further faults not listed)");
  }

  bool loadSuperblock() {
    uint8_t p[512];
    if (image_.readPages(0, 1, p) < 0) {
      fault("superblock page unreadable");
      return false;
    }
    if (!parseSuperblock(p, &sb_)) {
      fault("superblock: no file-system magic (unformatted)");
      return false;
    }
    const uint32_t cpc = sb_.clustersPerCard;
    if (sb_.pageLen != 512 || sb_.pagesPerCluster != kPagesPerCluster || sb_.pagesPerBlock != kPagesPerBlock ||
        cpc != image_.clusters()) {
      fault("superblock: geometry does not match the image (%u clusters per card)", cpc);
      return false;
    }
    // The allocation area must start past cluster 8 and end within the card, and the root cluster
    // must lie inside it.
    if (sb_.allocOffset <= 8 || sb_.allocOffset >= cpc || sb_.allocEnd == 0 ||
        sb_.allocEnd > cpc - sb_.allocOffset || sb_.rootCluster >= sb_.allocEnd) {
      fault("superblock: allocation area out of range (offset %u, end %u, root %u)", sb_.allocOffset,
            sb_.allocEnd, sb_.rootCluster);
      return false;
    }
    // For example, with 8192 clusters wanted is 8001, and rel moves past clusters outside bad
    // blocks until 8001 are counted. With no bad blocks limit_ is 8001; if fewer exist, limit_
    // stops at allocEnd.
    uint32_t wanted = 1000 * (cpc / 1000) + 1, counted = 0, rel = 0;
    for (; rel < sb_.allocEnd && counted < wanted; ++rel)
      if (!inBadBlock(rel)) ++counted;
    limit_ = rel;
    return true;
  }

  bool inBadBlock(uint32_t rel) const {
    // The block is found from the absolute cluster; negative badBlocks entries are ignored.
    uint32_t block = (rel + sb_.allocOffset) / kClustersPerBlock;
    for (int32_t b : sb_.badBlocks)
      if (b >= 0 && static_cast<uint32_t>(b) == block) return true;
    return false;
  }

  bool loadFat() {
    // This is the count of FAT clusters needed for allocEnd entries, rounded up; the padding of
    // fat_ past allocEnd stays kFatEnd.
    const uint32_t fatCount = (sb_.allocEnd + kFatPerCluster - 1) / kFatPerCluster;
    fat_.assign(size_t{fatCount} * kFatPerCluster, kFatEnd);
    uint8_t cluster[kClusterSize];
    for (uint32_t k = 0; k < fatCount; ++k) {
      // k / kFatPerCluster picks the indirect cluster and k % kFatPerCluster picks the slot in it.
      // The indirect cluster is read again for each k, and both cluster numbers must be nonzero
      // and below allocOffset.
      uint32_t ifc = sb_.ifcList[k / kFatPerCluster];
      if (ifc == 0 || ifc >= sb_.allocOffset) {
        fault("superblock: indirect FAT cluster %u out of range", ifc);
        return false;
      }
      if (image_.readPages(ifc * kPagesPerCluster, kPagesPerCluster, cluster) < 0) {
        fault("indirect FAT cluster %u unreadable", ifc);
        return false;
      }
      uint32_t fatCluster = getLe32(cluster + (k % kFatPerCluster) * 4);
      if (fatCluster == 0 || fatCluster >= sb_.allocOffset) {
        fault("indirect FAT entry %u names cluster %u, outside the FAT area", k, fatCluster);
        return false;
      }
      if (image_.readPages(fatCluster * kPagesPerCluster, kPagesPerCluster, cluster) < 0) {
        fault("FAT cluster %u unreadable", fatCluster);
        return false;
      }
      for (uint32_t i = 0; i < kFatPerCluster; ++i) fat_[size_t{k} * kFatPerCluster + i] = getLe32(cluster + 4 * i);
    }
    return true;
  }

  // Claims the chain starting at first for owner (an index into names_).
  // Returns the number of clusters claimed up to the end mark or the first fault.
  uint32_t claimChain(uint32_t first, uint32_t ownerId, const std::string& what, std::vector<uint32_t>* chain) {
    // The cluster that causes a fault is neither claimed nor counted. A cluster inside a bad block
    // is only reported, and the chain goes on.
    uint32_t c = first, count = 0;
    for (;;) {
      if (c >= sb_.allocEnd) {
        fault("%s: chain leaves the allocatable area at cluster %u", what.c_str(), c);
        return count;
      }
      // A loop shows up because the chain's own clusters already carry ownerId.
      if (owner_[c] == ownerId) {
        fault("%s: chain loops back to cluster %u", what.c_str(), c);
        return count;
      }
      if (owner_[c] != kNoOwner) {
        fault("%s: cluster %u is also in the chain of %s", what.c_str(), c, names_[owner_[c]].c_str());
        return count;
      }
      const uint32_t v = fat_[c];
      if (v == kFatBad) {
        fault("%s: chain runs into bad cluster %u", what.c_str(), c);
        return count;
      }
      if (!(v & kFatUsed)) {
        fault("%s: chain runs into free cluster %u", what.c_str(), c);
        return count;
      }
      if (inBadBlock(c)) fault("%s: cluster %u lies in a bad block", what.c_str(), c);
      owner_[c] = ownerId;
      ++count;
      if (chain) chain->push_back(c);
      if (v == kFatEnd) return count;
      // The next cluster is the FAT value with its used bit cleared.
      c = v & ~kFatUsed;
    }
  }

  // Each call gives a new id, even for a path seen before.
  uint32_t addOwner(std::string name) {
    names_.push_back(std::move(name));
    return static_cast<uint32_t>(names_.size() - 1);
  }

  bool readEntry(uint32_t page, Entry* e) {
    if (image_.readPages(page, 1, e->raw.data()) < 0) return false;
    return true;
  }

  uint32_t pageOf(uint32_t rel) const { return (rel + sb_.allocOffset) * kPagesPerCluster; }

  void walkFolders() {
    Entry rootDot;
    if (!readEntry(pageOf(sb_.rootCluster), &rootDot)) {
      fault("root: first page unreadable");
      return;
    }
    if (!rootDot.exists() || !rootDot.isDir() || rootDot.name() != ".") {
      fault("root: slot 0 is not a \".\" folder entry");
      return;
    }
    std::deque<PendingDir> queue;
    // The root has no parent entry to check, so its parent fields stay 0 and root is set.
    queue.push_back({"/", sb_.rootCluster, rootDot.length(), 0, 0, true});
    while (!queue.empty()) {
      PendingDir d = std::move(queue.front());
      queue.pop_front();
      checkFolder(d, &queue);
    }
  }

  void checkFolder(const PendingDir& d, std::deque<PendingDir>* queue) {
    ++out_.folders;
    const std::string& what = d.path;
    std::vector<uint32_t> chain;
    const uint32_t ownerId = addOwner(what);
    // The chain is claimed before the length check, so even a folder with a bad length owns its
    // clusters and is not counted as leaked.
    const uint32_t got = claimChain(d.first, ownerId, what, &chain);
    // Each cluster holds two slots, so a length of 5 needs 3 clusters.
    const uint32_t want = static_cast<uint32_t>((uint64_t{d.length} + 1) / 2);
    if (d.length < 2) {
      fault("%s: length %u is below the two slots of \".\" and \"..\"", what.c_str(), d.length);
      return;
    }
    if (got != want) {
      fault("%s: length %u needs %u clusters, its chain %s %u", what.c_str(), d.length, want,
            got < want ? "holds only" : "holds", got);
    }
    // Only slots the chain actually holds are read: a length of 5 over 2 clusters reads 4 slots.
    const uint32_t slots = std::min<uint32_t>(d.length, 2 * static_cast<uint32_t>(chain.size()));
    std::set<std::string, std::less<>> names;
    for (uint32_t s = 0; s < slots; ++s) {
      Entry e;
      if (!readEntry(pageOf(chain[s / 2]) + s % 2, &e)) {
        fault("%s: slot %u unreadable", what.c_str(), s);
        continue;
      }
      if (s == 0 || s == 1) {
        const char* dotName = s == 0 ? "." : "..";
        if (!e.exists() || !e.isDir() || e.name() != dotName) {
          fault("%s: slot %u is not the \"%s\" entry", what.c_str(), s, dotName);
          continue;
        }
        // A subfolder's "." must point back at the cluster and slot where its parent holds its
        // entry.
        if (s == 0 && !d.root && (e.cluster() != d.parentFirst || e.dirEntry() != d.slotInParent))
          fault("%s: \".\" points at cluster %u slot %u, the folder's entry is at cluster %u slot %u",
                what.c_str(), e.cluster(), e.dirEntry(), d.parentFirst, d.slotInParent);
        continue;
      }
      if (!e.exists()) continue;
      std::string_view name = e.name();
      // Folder paths end in "/", so appending the name gives the full path.
      std::string path = what + std::string(name);
      if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        fault("%s: slot %u has the invalid name \"%.*s\"", what.c_str(), s, static_cast<int>(name.size()),
              name.data());
      } else if (!names.emplace(name).second) {
        fault("%s: the name \"%s\" is used twice", what.c_str(), std::string(name).c_str());
      }
      const bool dir = e.mode() & MODE_DIR, file = e.mode() & MODE_FILE;
      // An entry with both mode bits set, or neither, is reported and skipped.
      if (dir == file) {
        fault("%s: mode 0x%04X is neither a file nor a folder", path.c_str(), e.mode());
        continue;
      }
      if (dir) {
        // The subfolder is queued with where its entry lies, for checking its "." later; the queue
        // makes the walk breadth-first.
        queue->push_back({path + "/", e.cluster(), e.length(), d.first, s, false});
        continue;
      }
      checkFile(path, e);
    }
  }

  void checkFile(const std::string& path, const Entry& e) {
    ++out_.files;
    const uint32_t size = e.length();
    // The needed count rounds up, so with 1 KiB clusters a 2500-byte file needs 3.
    const uint32_t want = static_cast<uint32_t>((uint64_t{size} + kClusterSize - 1) / kClusterSize);
    // A file with no cluster is valid only when it holds 0 bytes.
    if (e.cluster() == kNoCluster) {
      if (size != 0) fault("%s: %u bytes but no cluster", path.c_str(), size);
      return;
    }
    const uint32_t got = claimChain(e.cluster(), addOwner(path), path, nullptr);
    if (got != want) fault("%s: %u bytes need %u clusters, its chain holds %u", path.c_str(), size, want, got);
  }

  void countClusters() {
    uint32_t leaked = 0, firstLeaked = 0;
    for (uint32_t c = 0; c < sb_.allocEnd; ++c) {
      const uint32_t v = fat_[c];
      // The bad mark also carries the used bit, so it is excluded here by name.
      const bool allocated = (v & kFatUsed) && v != kFatBad;
      if (owner_[c] != kNoOwner) {
        ++out_.usedClusters;
      } else if (allocated) {
        // The first unclaimed in-use cluster is remembered for the message.
        if (leaked++ == 0) firstLeaked = c;
      }
      // Free clusters are counted only below limit_, not up to allocEnd.
      if (c < limit_ && !(v & kFatUsed)) ++out_.freeClusters;
    }
    if (leaked)
      fault("%u cluster(s) marked in use belong to no chain (the first is %u); free space is short by as much",
            leaked, firstLeaked);
  }

  CardImage& image_;
  CardCheck out_;
  Superblock sb_;
  uint32_t limit_ = 0;
  std::vector<uint32_t> fat_;
  std::vector<uint32_t> owner_;
  std::vector<std::string> names_;
};

}  // namespace

// One fault per line; the text is empty when there are no faults.
std::string CardCheck::text() const {
  std::string s;
  for (const std::string& f : faults) s += f + "\n";
  return s;
}

// A fresh Checker is made for each call, and the image is only read.
CardCheck checkCard(CardImage& image) { return Checker(image).run(); }

CardCheck checkCardFile(const std::string& hostPath) {
  int error = 0;
  auto store = openHostImage(hostPath, true, &error);
  CardCheck result;
  if (!store) {
    result.faults.push_back("cannot open " + hostPath);
    return result;
  }
  std::unique_ptr<CardImage> image;
  // Failing here means the file's size matches no card image.
  if (CardImage::open(std::move(store), &image) < 0) {
    result.faults.push_back(hostPath + ": the size fits no card image");
    return result;
  }
  return checkCard(*image);
}

}  // namespace mcfs
