// The two card slots: "mc0.ps2" and "mc1.ps2" in the console root. A missing
// file is an empty slot; a file that is not a valid card is an unformatted card;
// a file replaced (or changed by someone else) since we last looked is a new card.
#pragma once
#include <sys/stat.h>

#include <memory>
#include <string>

#include "platform/host/fileio/held_files.h"
#include "platform/host/mc/card.h"

namespace mcfs {

enum class SlotState { Empty, Unformatted, Formatted };

// What the slots saw at their last look (part of the host's state).
struct CardSlots {
  struct Slot {
    std::shared_ptr<Card> card;
    SlotState state = SlotState::Empty;
    struct stat seen = {};  // the file last looked at, for cards not mounted
    bool reported = false;  // the current card was reported to the card library
    bool held = false;      // the mounted card's image is held (see held_files.h)
    HostFileId file;
  };
  std::string root;
  std::string images[2];  // a card image kept elsewhere, in place of the root's own
  Slot slots[2];
};

void cardSlotsSetRoot(const std::string& root);
// Puts a host file in the slot in place of the root's own image ("" for the root's again).
void cardSlotSetImage(int port, const std::string& hostPath);
std::string cardSlotImagePath(int port);

// Looks at the slot's image now. *card gets the mounted card when formatted;
// *changed (may be null) tells whether a card differs from the previous look.
SlotState cardSlotRefresh(int port, std::shared_ptr<Card>* card, bool* changed = nullptr);

// The card library's "same card as last time" bookkeeping: true the first time a
// formatted card is reported after it was inserted.
bool cardSlotTakeNewCard(int port);

}  // namespace mcfs
