/*
 * Maps the generic device calls onto the Card of a unit, which cardFor supplies anew on every
 * call. An opened file becomes a CardFile that keeps the card and its open node alive through
 * shared pointers and holds only a weak link back to the device. Before each read, write or seek,
 * the CardFile checks that the device still exists, that the card is not retired and that the card
 * is still the one in the unit. An opened folder becomes a CardFolder, a snapshot taken by
 * listDir. A card image held by a virtual card's mount, found through cardFileId, cannot be opened
 * for writing or renamed away.
 */
#include "platform/host/mc/card_device.h"

#include <cstring>
#include <vector>

namespace mcfs {
namespace {

// A card file's identity among the files held by a mount: the card and the
// page of the file's entry, tagged so that it never equals a host file's.
HostFileId cardFileId(const Card& card, const OpenNode& node) {
  // The card's address fills the low bits and bit 63 is set; the entry page goes in the second
  // field. For example, a card at address 0x1000 with an entry on page 40 gives
  // {0x8000000000001000, 40}.
  return {0x8000'0000'0000'0000ull | reinterpret_cast<uintptr_t>(&card), node.page};
}

// Whether the file at path is a card image held by a virtual card's mount.
bool heldOnCard(Card& card, const char* path) {
  // When no host file is held at all, the card is never opened.
  if (!anyHostFileHeld()) return false;
  std::shared_ptr<OpenNode> node;
  // Any failure to open the path counts as not held.
  if (card.open(path, FIO_O_RDONLY, &node) < 0) return false;
  const bool held = hostFileHeld(cardFileId(card, *node));
  // The probe node is closed again whatever the answer.
  card.close(*node);
  return held;
}

// One open file of a card.
class CardFile final : public DeviceFile {
 public:
  // CardDevice::open has already added FIO_O_RDONLY to flags when no access bit was given, so
  // check can test the access bits directly.
  CardFile(std::weak_ptr<CardDevice> device, int unit, std::shared_ptr<Card> card, std::shared_ptr<OpenNode> node, int flags)
      : device_(std::move(device)), unit_(unit), card_(std::move(card)), node_(std::move(node)), flags_(flags) {}
  // The node is closed if the owner never closed it; close is repeatable because node_ becomes
  // null.
  ~CardFile() override { close(); }

  int read(void* buf, int size) override {
    if (int r = check(FIO_O_RDONLY); r < 0) return r;
    // pos_ is this handle's own cursor; a negative result leaves it where it was.
    int n = card_->read(*node_, pos_, buf, static_cast<uint32_t>(size));
    if (n > 0) pos_ += static_cast<uint32_t>(n);
    return n;
  }

  int write(const void* buf, int size) override {
    if (int r = check(FIO_O_WRONLY); r < 0) return r;
    // With append, the cursor jumps before every write to the length in the node's entry, which
    // saveEntry keeps up to date.
    if (flags_ & FIO_O_APPEND) pos_ = node_->entry.length();
    int n = card_->write(*node_, pos_, buf, static_cast<uint32_t>(size));
    if (n > 0) pos_ += static_cast<uint32_t>(n);
    return n;
  }

  int64_t lseek(int64_t offset, int whence) override {
    if (int r = check(0); r < 0) return r;
    // Any whence other than SET or CUR counts from the length. For example, with length 100,
    // SEEK_END and offset -10 give 90.
    int64_t base = whence == FIO_SEEK_SET ? 0 : whence == FIO_SEEK_CUR ? pos_ : node_->entry.length();
    int64_t to = base + offset;
    // Seeking past the length is allowed, but the target must fit in a non-negative 32-bit int.
    if (to < 0 || to > 0x7FFFFFFF) return FIO_EINVAL;
    pos_ = static_cast<uint32_t>(to);
    return to;
  }

  int close() override {
    if (!node_) return 0;
    // A retired card is not called; the node is still dropped and close reports success.
    int r = card_->retired() ? 0 : card_->close(*node_);
    node_.reset();
    return r;
  }

  // Gives the same id that CardDevice::open and heldOnCard compare against.
  bool hostFile(HostFileId* out) override {
    if (!node_) return false;
    *out = cardFileId(*card_, *node_);
    return true;
  }

 private:
  int check(int access) {
    if (!node_) return FIO_EBADF;
    auto device = device_.lock();
    // Gives ENODEV when the device is gone, the card is retired or another card now sits in the
    // unit, so a handle never reaches a card inserted after it was opened.
    if (!device || card_->retired() || !device->current(unit_, card_)) return FIO_ENODEV;
    // A seek passes access 0 and so skips both access tests.
    if ((access & FIO_O_RDONLY) && !(flags_ & FIO_O_RDONLY)) return FIO_EBADF;
    if ((access & FIO_O_WRONLY) && !(flags_ & FIO_O_WRONLY)) return FIO_EBADF;
    return 0;
  }

  std::weak_ptr<CardDevice> device_;
  int unit_;
  std::shared_ptr<Card> card_;
  std::shared_ptr<OpenNode> node_;
  int flags_;
  uint32_t pos_ = 0;
};

// An open folder: its entries as they were when it was opened.
class CardFolder final : public DeviceFile {
 public:
  explicit CardFolder(std::vector<Listed> entries) : entries_(std::move(entries)) {}
  int dread(IoDirent* out) override {
    // Returns 0 at the end and 1 for each entry.
    if (next_ >= entries_.size()) return 0;
    const Entry& e = entries_[next_++].entry;
    // Zeroing first clears every byte the name copy does not cover.
    std::memset(out, 0, sizeof *out);
    entryToStat(e, &out->stat);
    std::string_view name = e.name();
    std::memcpy(out->name, name.data(), name.size());
    return 1;
  }

 private:
  std::vector<Listed> entries_;
  size_t next_ = 0;
};

}  // namespace

void entryToStat(const Entry& e, IoStat* st) {
  std::memset(st, 0, sizeof *st);
  st->mode = e.mode();
  st->attr = e.attr();
  // Folders report size 0 whatever length their entry holds.
  st->size = e.isDir() ? 0 : e.length();
  std::memcpy(st->ctime, e.created(), 8);
  // The access time is filled from the modification time.
  std::memcpy(st->atime, e.modified(), 8);
  std::memcpy(st->mtime, e.modified(), 8);
}

bool CardDevice::current(int unit, const std::shared_ptr<Card>& card) {
  int error = 0;
  // Compares pointers only; the error from cardFor is dropped.
  return cardFor(unit, &error) == card;
}

int CardDevice::open(int unit, const char* path, int flags, int, std::unique_ptr<DeviceFile>* out) {
  int error = 0;
  auto card = cardFor(unit, &error);
  if (!card) return error;
  // Without an access bit the file is read-only; the flag is added here so that CardFile's checks
  // see it.
  if (!(flags & FIO_O_RDWR)) flags |= FIO_O_RDONLY;
  std::shared_ptr<OpenNode> node;
  const bool writing = flags & FIO_O_WRONLY;
  // Truncation is kept out of card->open and done only after the held-image test, so a refused
  // open leaves the data intact.
  if (int r = card->open(path, flags & ~FIO_O_TRUNC, &node); r < 0) return r;
  // A card image kept on this card and mounted as a virtual card is written by
  // its mount alone.
  if (writing && hostFileHeld(cardFileId(*card, *node))) {
    card->close(*node);
    return FIO_EBUSY;
  }
  if (writing && (flags & FIO_O_TRUNC) && node->entry.length() > 0) {
    // If truncation fails, the node is closed so that it does not stay open.
    if (int t = card->truncate(*node, 0); t < 0) {
      card->close(*node);
      return t;
    }
  }
  *out = std::make_unique<CardFile>(weak_from_this(), unit, std::move(card), std::move(node), flags);
  return 0;
}

int CardDevice::dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* out) {
  int error = 0;
  auto card = cardFor(unit, &error);
  if (!card) return error;
  std::vector<Listed> entries;
  // The entries are read once; later changes to the folder are not seen through this handle.
  if (int r = card->listDir(path, &entries); r < 0) return r;
  *out = std::make_unique<CardFolder>(std::move(entries));
  return 0;
}

int CardDevice::getstat(int unit, const char* path, IoStat* st) {
  int error = 0;
  auto card = cardFor(unit, &error);
  if (!card) return error;
  Entry e;
  if (int r = card->stat(path, &e); r < 0) return r;
  entryToStat(e, st);
  return 0;
}

int CardDevice::chstat(int unit, const char* path, const IoStat* st, unsigned mask) {
  int error = 0;
  auto card = cardFor(unit, &error);
  return card ? card->chstat(path, *st, mask) : error;
}

int CardDevice::mkdir(int unit, const char* path, int) {
  int error = 0;
  auto card = cardFor(unit, &error);
  return card ? card->mkdir(path) : error;
}

int CardDevice::rmdir(int unit, const char* path) {
  int error = 0;
  auto card = cardFor(unit, &error);
  return card ? card->removeDir(path) : error;
}

int CardDevice::remove(int unit, const char* path) {
  int error = 0;
  auto card = cardFor(unit, &error);
  return card ? card->removeFile(path) : error;
}

int CardDevice::rename(int unit, const char* from, const char* to) {
  int error = 0;
  auto card = cardFor(unit, &error);
  if (!card) return error;
  // Its mount finds the image by name.
  if (heldOnCard(*card, from)) return FIO_EBUSY;
  return card->rename(from, to);
}

}  // namespace mcfs
