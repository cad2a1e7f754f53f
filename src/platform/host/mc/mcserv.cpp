// The memory-card library over the card slots. Requests run at once; mcSync hands
// back the last request's result, as the console's library does once it is done.
#include "platform/mcserv.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/mc/card_slots.h"
#include "platform/host/system/host_state.h"
#include "platform/iop.h"

namespace {

using Request = mcfs::McLibraryState::Request;
using Listing = mcfs::McLibraryState::Listing;

// One request is shared by both ports; each call overwrites it, so mcSync only ever sees the
// latest result.
Request& request() { return hostState().cards.library.request; }

// port & 1 keeps the index within the two listings.
Listing& listing(int port) { return hostState().cards.library.listings[port & 1]; }

// Records the finished command and its result for mcSync, and returns 0 as acceptance of the
// request.
int queue(int cmd, int result) {
  request() = {true, cmd, result};
  return 0;
}

// Only ports 0 and 1 with slot 0 are served, and only once MCSERV is loaded; otherwise calls
// return -1 and queue nothing.
bool usable(int port, int slot) { return iopDriverLoaded("MCSERV") && (port == 0 || port == 1) && slot == 0; }

// The card in a slot, or the library's result for its absence.
std::shared_ptr<mcfs::Card> cardIn(int port, int* result) {
  // card stays null unless the slot is formatted, so callers test the pointer.
  std::shared_ptr<mcfs::Card> card;
  switch (mcfs::cardSlotRefresh(port, &card)) {
    case mcfs::SlotState::Empty: *result = MC_RES_NO_CARD; break;
    case mcfs::SlotState::Unformatted: *result = MC_RES_UNFORMATTED; break;
    case mcfs::SlotState::Formatted: *result = 0; break;
  }
  return card;
}

// '?' matches one byte, '*' any run of bytes.
bool matches(std::string_view pat, std::string_view name) {
  // Greedy matching with one backtrack point: starP and starN remember the last '*' and where it
  // began; on a mismatch the star takes one more byte. For "*.ps2" against "a.ps2", '.' fails on
  // 'a', the star takes 'a', and ".ps2" then matches.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' || pat[p] == name[n])) {
      ++p, ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      starP = p++, starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1, n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  // Trailing stars match an empty rest, so "a*" matches "a".
  return p == pat.size();
}

McTable recordOf(const mcfs::Entry& e) {
  // Zero-initialised, so bytes past the copied name stay NUL.
  McTable t{};
  std::memcpy(t.created, e.created(), 8);
  std::memcpy(t.modified, e.modified(), 8);
  // Directories report size 0 whatever length they hold.
  t.size = e.isDir() ? 0 : e.length();
  t.attr = e.mode();
  t.reserve1 = e.reserve1();
  std::string_view name = e.name();
  std::memcpy(t.entryName, name.data(), name.size());
  return t;
}

// Every record a pattern names, in slot order.
int listRecords(mcfs::Card& card, const char* pattern, std::vector<McTable>* out) {
  std::string text = pattern ? pattern : "";
  size_t slash = text.rfind('/');
  std::string folder = slash == std::string::npos ? "/" : text.substr(0, slash + 1);
  std::string pat = slash == std::string::npos ? text : text.substr(slash + 1);
  std::vector<mcfs::Listed> entries;
  bool isRoot = false;
  if (int r = card.listDir(folder, &entries, &isRoot); r < 0) return mcfs::mcResultFor(r);
  for (const auto& item : entries) {
    // The root's entries in slots 0 and 1 are left out of every listing.
    if (isRoot && item.slot < 2) continue;
    if (matches(pat, item.entry.name())) out->push_back(recordOf(item.entry));
  }
  return 0;
}

}  // namespace

// Succeeds only once MCSERV is loaded; the argument is ignored.
int mcInit(int) { return iopDriverLoaded("MCSERV") ? 0 : -1; }

int mcGetInfo(int port, int slot, int* type, int* free, int* format) {
  if (!usable(port, slot)) return -1;
  int result = 0;
  auto card = cardIn(port, &result);
  // Unformatted cards still count as cards; only an empty slot gives MC_TYPE_NONE.
  if (type) *type = result == MC_RES_NO_CARD ? MC_TYPE_NONE : MC_TYPE_PS2;
  if (format) *format = card ? 1 : 0;
  if (free) *free = 0;
  if (card) {
    // A negative free count is reported as 0.
    if (free) *free = std::max(0, card->freeClusters());
    // The first report after insertion gives MC_RES_NEW_CARD; cardSlotTakeNewCard consumes that,
    // so later calls give MC_RES_OK.
    result = mcfs::cardSlotTakeNewCard(port) ? MC_RES_NEW_CARD : MC_RES_OK;
  }
  return queue(MC_FUNC_GET_INFO, result);
}

int mcGetDir(int port, int slot, const char* pattern, unsigned mode, int maxEntries, McTable* table) {
  if (!usable(port, slot)) return -1;
  int result = 0;
  auto card = cardIn(port, &result);
  if (!card) return queue(MC_FUNC_GET_DIR, result);
  Listing& l = listing(port);
  // Mode 0 starts a new listing and gathers every matching record at once; any other mode
  // continues from the records kept by that port's last mode-0 call.
  if (mode == 0) {
    l = {};
    if (int r = listRecords(*card, pattern, &l.records); r < 0) return queue(MC_FUNC_GET_DIR, r);
  }
  int count = 0;
  while (count < maxEntries && l.next < l.records.size()) table[count++] = l.records[l.next++];
  return queue(MC_FUNC_GET_DIR, count);
}

int mcMkDir(int port, int slot, const char* name) {
  if (!usable(port, slot)) return -1;
  int result = 0;
  auto card = cardIn(port, &result);
  // A null name is passed as empty, and card errors are turned into library results by
  // mcResultFor.
  if (card) result = mcfs::mcResultFor(card->mkdir(name ? name : ""));
  return queue(MC_FUNC_MK_DIR, result);
}

int mcDelete(int port, int slot, const char* name) {
  if (!usable(port, slot)) return -1;
  int result = 0;
  auto card = cardIn(port, &result);
  if (card) result = mcfs::mcResultFor(card->removeEntry(name ? name : ""));
  return queue(MC_FUNC_DELETE, result);
}

int mcSetFileInfo(int port, int slot, const char* name, const McTable* info, unsigned flags) {
  // A null info is refused like an unusable slot, with nothing queued.
  if (!usable(port, slot) || !info) return -1;
  int result = 0;
  auto card = cardIn(port, &result);
  if (card) result = mcfs::mcResultFor(card->setInfo(name ? name : "", *info, flags));
  return queue(MC_FUNC_SET_INFO, result);
}

// Hands out the last queued command and result once, returning 1; with nothing pending it returns
// -1. The port argument is ignored.
int mcSync(int, int* cmd, int* result) {
  Request& r = request();
  if (!r.pending) return -1;
  r.pending = false;
  if (cmd) *cmd = r.cmd;
  if (result) *result = r.result;
  return 1;
}
