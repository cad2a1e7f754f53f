// The memory-card file system over one card image: mounting (validating the
// superblock, FAT and root), folders, files and entry information. Every public
// operation gathers what it changes in a page cache and writes it when it
// succeeds, so a failing operation leaves the image as it was, and only the pages
// it changed are written. Pages read stay cached between operations (the card
// object is the image's only writer while it is mounted), so walking a large
// folder again costs no reads. Results are 0 / counts, or the file I/O service's
// negative codes (FIO_ENOENT ...).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/fileio.h"
#include "platform/host/mc/card_image.h"
#include "platform/host/mc/card_layout.h"
#include "platform/mcserv.h"

namespace mcfs {

// A loaded directory: its cluster chain and where its own entry lives.
struct Dir {
  uint32_t first = 0;            // first relative cluster
  uint32_t length = 0;           // entry slots, "." and ".." included
  std::vector<uint32_t> chain;   // relative clusters, ceil(length / 2) of them
  uint32_t selfPage = 0;         // page of the folder's own entry (the root: its ".")
};

// One entry of a listing with its slot number.
struct Listed {
  Entry entry;
  uint32_t slot = 0;
};

// A file opened by one or more descriptors.
struct OpenNode {
  uint32_t page = 0;             // page of the file's entry
  uint32_t parentPage = 0;       // page of the parent folder's own entry
  Entry entry;                   // the entry as last written
  std::vector<uint32_t> chain;   // relative clusters holding the data
  int openCount = 0;
  bool changed = false;          // written, created or truncated since it was opened
};

class Card {
 public:
  // Checks the superblock, the FAT's location and the root folder. FIO_EIO
  // when the image holds no valid card file system (an unformatted card).
  static int mount(std::unique_ptr<CardImage> image, std::unique_ptr<Card>* out,
                   TimeFn now = cardTimeNow);

  const Superblock& superblock() const { return sb_; }
  bool ecc() const { return image_->ecc(); }
  bool writable() const { return image_->writable(); }
  uint32_t allocLimit() const { return limit_; }
  CardImage& image() { return *image_; }
  // A card taken out (image replaced, removed or unmounted): its descriptors fail.
  void retire() { retired_ = true; }
  bool retired() const { return retired_; }

  // Free clusters (1 KiB each) below the allocation limit, or a negative error.
  int freeClusters();

  // Entry information. The root ("/" or "") gives the root's "." entry.
  int stat(std::string_view path, Entry* out);
  // Every existing slot of a folder in slot order; in a subfolder "." and ".."
  // carry the folder's own entry and the parent's, renamed "." and "..".
  int listDir(std::string_view path, std::vector<Listed>* out, bool* isRoot = nullptr);

  int mkdir(std::string_view path);
  int removeFile(std::string_view path);    // files only (FIO_EISDIR for a folder)
  int removeDir(std::string_view path);     // empty folders only
  int removeEntry(std::string_view path);   // either
  int rename(std::string_view from, std::string_view to);
  // The card library's set-file-information with its field mask.
  int setInfo(std::string_view path, const McTable& record, unsigned mask);
  // The file I/O service's change-status with FIO_CST_* mask bits.
  int chstat(std::string_view path, const IoStat& st, unsigned mask);

  // Files. flags are FIO_O_* bits; the node is shared by every descriptor of the file.
  int open(std::string_view path, int flags, std::shared_ptr<OpenNode>* out);
  int read(OpenNode& node, uint32_t pos, void* buf, uint32_t len);
  int write(OpenNode& node, uint32_t pos, const void* buf, uint32_t len);
  int truncate(OpenNode& node, uint32_t length);
  // Ends one descriptor; the last close of a changed file stamps it as closed.
  int close(OpenNode& node);
  int openFiles() const;

 private:
  struct CachedPage {
    uint8_t data[512];
    bool dirty = false;
  };
  // A path resolved: the entry, its slot and the folder holding it.
  struct Found {
    Entry entry;
    uint32_t page = 0;       // where the entry lives
    uint32_t slot = 0;       // its slot in the parent
    bool root = false;       // the path named the root (entry = the root's ".")
    Dir parent;              // the folder holding it (the root for the root)
    Dir self;                // for folders reached as parents: the folder itself
    std::vector<uint32_t> ancestors;  // first clusters of the folders on the way
  };
  // One operation: starts with no changed page in the cache; done(result)
  // writes the changed pages when the result is a success, and drops them
  // otherwise (pages as read stay).
  class Op {
   public:
    explicit Op(Card& card) : card_(card) { card_.beginOp(); card_.allocHint_ = 0; }
    ~Op() { card_.dropChanges(); }
    int done(int result) {
      if (result < 0) return result;
      int c = card_.commit();
      return c < 0 ? c : result;
    }
   private:
    Card& card_;
  };

  Card(std::unique_ptr<CardImage> image, TimeFn now) : image_(std::move(image)), now_(now) {}
  int load();

  // Page cache: pages as read, and the current operation's changes.
  int page(uint32_t p, const uint8_t** out);
  int pageForWrite(uint32_t p, uint8_t** out);
  uint8_t* pageOverwrite(uint32_t p);
  int prefetch(uint32_t firstPage, uint32_t count);
  int commit();
  // Forgets the changed pages (pages as read stay cached).
  void dropChanges();
  void markChanged(uint32_t p, CachedPage& cp);
  // Before an operation: no changed page, and the cache kept within its bound.
  void beginOp();
  // Pages written around the cache (file data) are no longer cached.
  void forgetPages(uint32_t firstPage, uint32_t count);

  // FAT.
  uint32_t clusterPage(uint32_t rel) const { return (rel + sb_.allocOffset) * kPagesPerCluster; }
  bool inBadBlock(uint32_t rel) const;
  int fatGet(uint32_t n, uint32_t* value);
  int fatSet(uint32_t n, uint32_t value);
  int walkChain(uint32_t first, uint32_t count, std::vector<uint32_t>* out);
  int walkWholeChain(uint32_t first, std::vector<uint32_t>* out);
  int allocate(uint32_t* out);
  int freeChain(uint32_t first);

  // Entries and folders.
  int readEntry(uint32_t p, Entry* out);
  int writeEntry(uint32_t p, const Entry& e);
  int loadDir(const Entry& own, uint32_t selfPage, Dir* out);
  int rootDir(Dir* out);
  uint32_t slotPage(const Dir& d, uint32_t slot) const {
    return clusterPage(d.chain[slot / 2]) + slot % 2;
  }
  int findIn(const Dir& d, std::string_view name, uint32_t* slot, Entry* out);
  int resolve(std::string_view path, Found* out);
  int resolveParent(std::string_view path, Found* parent, std::string* leaf);
  int addSlot(Dir& d, uint32_t* slot);
  int touchDir(const Dir& d);
  int removeFound(const Found& f);
  int saveEntry(Op& op, uint32_t page, const Entry& e);
  std::shared_ptr<OpenNode> nodeAt(uint32_t page) const;
  int writeRange(OpenNode& node, uint32_t pos, const uint8_t* buf, uint32_t len);

  std::unique_ptr<CardImage> image_;
  TimeFn now_;
  Superblock sb_;
  uint32_t limit_ = 0;
  std::vector<uint32_t> fatClusters_;  // absolute clusters of the FAT, in order
  std::unordered_map<uint32_t, CachedPage> cache_;
  std::vector<uint32_t> changed_;  // pages the current operation changed, in the order it did
  uint32_t allocHint_ = 0;
  std::vector<std::weak_ptr<OpenNode>> nodes_;
  bool retired_ = false;
};

// Names of new entries: 1 to 32 bytes, none of "/?*" or control bytes, not "." or "..".
// 0, FIO_EINVAL or FIO_ENAMETOOLONG.
int checkEntryName(std::string_view name);

// Card library result for a file-system error (-4 no entry or exists, -5 denied ...).
int mcResultFor(int fioError);

}  // namespace mcfs
