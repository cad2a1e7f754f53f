// Card images: a formatted card holding a save, edited by the input, is
// checked, mounted, walked, read and written to. Nothing may crash or hang,
// whatever the image holds.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/fileio.h"
#include "platform/host/mc/card.h"
#include "platform/host/mc/card_check.h"
#include "platform/host/mc/card_format.h"
#include "platform/host/mc/card_image.h"
#include "support/patches.h"

namespace {

using namespace mcfs;

// An image in memory. With an undo log, the first write to each page keeps
// the page as it was, so one image serves every input without a copy.
struct UndoLog {
  // Maps each 512-byte page index to that page's bytes as they were before the first write.
  std::map<uint64_t, std::array<uint8_t, 512>> pages;
  void keep(const std::vector<uint8_t>& bytes, uint64_t offset, size_t len) {
    // For example, offset 1000 with length 100 covers pages 1 (512..1023) and 2 (1024..1535).
    for (uint64_t page = offset / 512; page * 512 < offset + len; ++page) {
      // A page already kept is skipped, so the copy from before the first write wins. A page
      // reaching past the image's end is not kept.
      if (pages.count(page) || (page + 1) * 512 > bytes.size()) continue;
      std::memcpy(pages[page].data(), bytes.data() + page * 512, 512);
    }
  }
  // Restores every kept page, then empties the log so the next input starts with nothing kept.
  void undo(std::vector<uint8_t>* bytes) {
    for (const auto& [page, data] : pages) std::memcpy(bytes->data() + page * 512, data.data(), 512);
    pages.clear();
  }
};

struct MemoryStore : ImageStore {
  std::vector<uint8_t>* bytes;
  UndoLog* log;
  explicit MemoryStore(std::vector<uint8_t>* b, UndoLog* l = nullptr) : bytes(b), log(l) {}
  int64_t size() override { return int64_t(bytes->size()); }
  int readAt(uint64_t offset, void* buf, size_t len) override {
    // Checking offset first keeps size - offset from wrapping, so a huge offset or length fails
    // with FIO_EIO instead of touching memory outside the vector.
    if (offset > bytes->size() || len > bytes->size() - offset) return FIO_EIO;
    std::memcpy(buf, bytes->data() + offset, len);
    return 0;
  }
  int writeAt(uint64_t offset, const void* buf, size_t len) override {
    if (offset > bytes->size() || len > bytes->size() - offset) return FIO_EIO;
    // The page is kept before the copy, so the log holds the bytes from before the write.
    if (log) log->keep(*bytes, offset, len);
    std::memcpy(bytes->data() + offset, buf, len);
    return 0;
  }
  bool writable() const override { return true; }
};

// A constant timestamp, so formatting and every write stamp the same bytes on each run.
void fixedTime(uint8_t out[8]) {
  const uint8_t t[8] = {0, 9, 8, 7, 6, 5, 0xE8, 0x07};
  std::memcpy(out, t, 8);
}

// Either a failed open or a failed mount gives nullptr, which callers test before using the card.
std::unique_ptr<Card> mountOver(std::vector<uint8_t>* bytes, UndoLog* log = nullptr) {
  std::unique_ptr<CardImage> image;
  if (CardImage::open(std::make_unique<MemoryStore>(bytes, log), &image) < 0) return nullptr;
  std::unique_ptr<Card> card;
  if (Card::mount(std::move(image), &card, fixedTime) < 0) return nullptr;
  return card;
}

// A failed open leaves the card untouched. Otherwise the file is truncated and filled with size
// bytes of 0x5A.
void writeWhole(Card& card, const std::string& path, size_t size) {
  std::shared_ptr<OpenNode> node;
  if (card.open(path, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC, &node) < 0) return;
  std::vector<uint8_t> data(size, 0x5A);
  card.write(*node, 0, data.data(), uint32_t(data.size()));
  card.close(*node);
}

// A card without ECC (pages of 512 bytes) holding a save with a sub-folder.
std::vector<uint8_t>& baseImage() {
  // Built once, on first use, by formatting a card of kClusters8MB clusters of two pages each and
  // filling it with the save tree.
  static std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(size_t(kClusters8MB) * 2 * 512);
    MemoryStore store(&b);
    formatImage(store, false, kClusters8MB, fixedTime);
    auto card = mountOver(&b);
    card->mkdir("/BESLES-00000SAVE");
    writeWhole(*card, "/BESLES-00000SAVE/icon.sys", 964);
    writeWhole(*card, "/BESLES-00000SAVE/DATA", 3000);
    card->mkdir("/BESLES-00000SAVE/SUB");
    writeWhole(*card, "/BESLES-00000SAVE/SUB/x", 10);
    card->mkdir("/EMPTY");
    return b;
  }();
  return bytes;
}

// The superblock, the FAT pages and the first clusters of the data area.
const std::vector<fuzz::Area>& areas() {
  // Offsets and lengths are in bytes: page 0, 8 pages from page 16, 64 KiB from page 82, and the
  // whole image.
  static const std::vector<fuzz::Area> a = {
      {0, 512}, {16 * 512, 8 * 512}, {82 * 512, 64 * 1024}, {0, uint64_t(kClusters8MB) * 2 * 512}};
  return a;
}

void walk(Card& card, const std::string& path, int depth, int* budget) {
  std::vector<Listed> list;
  // The depth cap of 8 and the shared budget of 4000 entries bound the walk even when a damaged
  // directory points back at itself.
  if (depth > 8 || card.listDir(path, &list) < 0) return;
  for (const Listed& item : list) {
    if (--*budget < 0) return;
    std::string name(item.entry.name());
    if (name == "." || name == "..") continue;
    std::string child = path + "/" + name;
    if (item.entry.isDir()) {
      walk(card, child, depth + 1, budget);
      continue;
    }
    std::shared_ptr<OpenNode> node;
    if (card.open(child, FIO_O_RDONLY, &node) < 0) continue;
    // Only the first 16 KiB of each file is read.
    static uint8_t buf[16384];
    card.read(*node, 0, buf, sizeof buf);
    card.close(*node);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t>& image = baseImage();
  UndoLog log;
  fuzz::forEachPatch({data, size}, areas(), [&](uint64_t offset, std::span<const uint8_t> bytes) {
    // A patch is clipped at the image's end. With an image of S bytes, offset S - 10 and 100 bytes
    // give n = 10, and an offset past the end gives 0.
    const size_t n = std::min<uint64_t>(bytes.size(), offset < image.size() ? image.size() - offset : 0);
    // Patched pages go into the same log as the card's writes, so a single undo removes both.
    log.keep(image, offset, n);
    std::memcpy(image.data() + offset, bytes.data(), n);
  });
  {
    std::unique_ptr<CardImage> checked;
    // The patched image is checked before any mount changes it; a store that fails to open is
    // simply skipped.
    if (CardImage::open(std::make_unique<MemoryStore>(&image), &checked) == 0) checkCard(*checked);
  }
  // Only this store carries the log, so every write made through the card below is recorded for
  // undo.
  if (auto card = mountOver(&image, &log)) {
    int budget = 4000;
    walk(*card, "", 0, &budget);
    card->freeClusters();
    card->mkdir("/NEW");
    writeWhole(*card, "/NEW/file", 2500);
    writeWhole(*card, "/BESLES-00000SAVE/DATA", 100);
    // The renames and removals run in an order where each later path exists on an undamaged card:
    // x is removed from its renamed folder SUB2.
    card->rename("/BESLES-00000SAVE/SUB", "/BESLES-00000SAVE/SUB2");
    card->rename("/EMPTY", "/BESLES-00000SAVE/EMPTY");
    card->removeEntry("/BESLES-00000SAVE/SUB2/x");
    card->removeEntry("/BESLES-00000SAVE");
    card->removeEntry("/NEW/file");
    card->removeDir("/NEW");
    std::unique_ptr<CardImage> after;
    // The card is checked again after the edits.
    if (CardImage::open(std::make_unique<MemoryStore>(&image), &after) == 0) checkCard(*after);
  }
  // Puts back every page the patches or the card changed, restoring baseImage for the next input.
  log.undo(&image);
  return 0;
}
