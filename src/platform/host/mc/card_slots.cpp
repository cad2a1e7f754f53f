/*
 * Tracks the two card slots, whose state lives in the shared host state, and mounts whatever image
 * file each slot points at. cardSlotRefresh stats the image file, decides whether it is the file
 * already seen, and otherwise takes out the old card and tries to open and mount the new one. A
 * formatted card holds its host file id so that the same file reached through another path stays
 * unmounted elsewhere. takeOut retires the card, releases that hold and clears the reported flag,
 * which cardSlotTakeNewCard reads once per inserted card.
 */
#include "platform/host/mc/card_slots.h"

#include <sys/stat.h>

#include "platform/host/system/host_state.h"

namespace mcfs {
namespace {

using Slot = CardSlots::Slot;

std::string& rootPath() { return hostState().cards.slots.root; }

// port & 1 maps any port onto slot 0 or 1.
Slot& slot(int port) { return hostState().cards.slots.slots[port & 1]; }

// Device, inode, size and modification time together tell whether an unformatted file was replaced
// or rewritten since it was last seen.
bool sameStat(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

void takeOut(Slot& s) {
  // The card is retired before the last pointer from the slot is dropped, because callers may
  // still hold shared copies.
  if (s.card) s.card->retire();
  s.card.reset();
  if (s.held) releaseHostFile(s.file);
  s.held = false;
  s.reported = false;
}

}  // namespace

// Changing the root takes out both cards, whatever image paths they use.
void cardSlotsSetRoot(const std::string& root) {
  rootPath() = root;
  for (int p = 0; p < 2; ++p) {
    takeOut(slot(p));
    slot(p).state = SlotState::Empty;
  }
}

void cardSlotSetImage(int port, const std::string& hostPath) {
  if (port != 0 && port != 1) return;
  hostState().cards.slots.images[port] = hostPath;
  takeOut(slot(port));
  slot(port).state = SlotState::Empty;
}

std::string cardSlotImagePath(int port) {
  const std::string& image = hostState().cards.slots.images[port & 1];
  // With no image set for the port, the default is <root>/mc<port>.ps2.
  return image.empty() ? rootPath() + "/mc" + std::to_string(port) + ".ps2" : image;
}

SlotState cardSlotRefresh(int port, std::shared_ptr<Card>* card, bool* changed) {
  if (changed) *changed = false;
  if (card) card->reset();
  if ((port != 0 && port != 1) || (rootPath().empty() && hostState().cards.slots.images[port].empty()))
    return SlotState::Empty;
  Slot& s = slot(port);
  const std::string path = cardSlotImagePath(port);
  struct stat st = {};
  bool present = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  // The same file mounted as a virtual card (through a hard link): two cards
  // would each write it as if alone, so the slot stays empty until it is free.
  const HostFileId file{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  // A file held by anything other than this slot's own mounted card is treated as absent.
  if (present && !(s.held && s.file == file) && hostFileHeld(file)) present = false;
  if (!present) {
    // Only a slot that was not already empty reports a change.
    if (s.state != SlotState::Empty && changed) *changed = true;
    takeOut(s);
    s.state = SlotState::Empty;
    return s.state;
  }
  // A formatted card is compared through its store's file and an unformatted one by its stat. An
  // empty slot always tries to mount.
  bool same = s.state == SlotState::Formatted ? s.card && s.card->image().store().sameFile(path)
            : s.state == SlotState::Unformatted ? sameStat(st, s.seen)
                                                : false;
  if (!same) {
    if (changed) *changed = true;
    takeOut(s);
    // If opening or mounting fails, the slot stays Unformatted with the stat saved, so the same
    // file is not retried on every refresh.
    s.state = SlotState::Unformatted;
    s.seen = st;
    int error = 0;
    auto store = openHostImage(path, false, &error);
    std::unique_ptr<CardImage> image;
    std::unique_ptr<Card> mounted;
    if (store && CardImage::open(std::move(store), &image) == 0 && Card::mount(std::move(image), &mounted) == 0) {
      s.card = std::move(mounted);
      s.state = SlotState::Formatted;
      s.file = file;
      s.held = true;
      holdHostFile(file);
    }
  }
  if (card) *card = s.card;
  return s.state;
}

bool cardSlotTakeNewCard(int port) {
  Slot& s = slot(port);
  // True only the first time after a card is taken out or the slot is new, because takeOut resets
  // reported.
  bool fresh = !s.reported;
  s.reported = true;
  return fresh;
}

}  // namespace mcfs
