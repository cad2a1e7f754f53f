// The partition manager's loop: moving through the list, the game
// information, and the actions of the menu.
#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/language.h"
#include "core/modules.h"
#include "fs/partitions.h"
#include "hdd/hdd_manager.h"
#include "hdd/hdd_part.h"
#include "hdd/hdl_info.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

// The longest text the entry dialog accepts for a partition name and for a game name.
constexpr int kNameEntryMax = 36;
constexpr int kGameEntryMax = 32;
// The create chooser starts at 128 MB and cannot go below it.
constexpr int kFirstSizeMb = 128;

void createAction() {
  statusShow(lang(209));
  char name[64] = "";
  // Any entry result below 1 ends the create before the size is asked for.
  if (textEntry(name, kNameEntryMax) < 1) return;
  statusShow(lang(212));
  const int size = selectPartitionSize(kFirstSizeMb);
  // Cancelling the chooser (-1) or any answer other than 1 to the confirmation abandons the
  // create.
  if (size < 0 || confirmDialog(lang(207)) != 1) return;
  createPartition(name, size);
}

void renameAction(int selection) {
  HddPartition& p = hddState().table[selection];
  statusShow(lang(209));
  char name[64];
  // A game whose information is loaded is renamed through renameHdlGame, starting from its game
  // name. Every other kind renames the partition itself. Here only a negative entry result
  // cancels.
  if (p.type == HDD_KIND_GAME_SHOWN) {
    std::snprintf(name, sizeof name, "%s", p.game.name);
    if (textEntry(name, kGameEntryMax) < 0 || confirmDialog(lang(210)) != 1) return;
    renameHdlGame(p, name);
    return;
  }
  std::snprintf(name, sizeof name, "%s", p.name);
  if (textEntry(name, kNameEntryMax) < 0 || confirmDialog(lang(211)) != 1) return;
  renamePartition(selection, name);
}

void expandAction(int selection) {
  const HddPartition& p = hddState().table[selection];
  statusShow(lang(212));
  // The current raw size is both the chooser's start and its floor. The extra size is the
  // difference, so leaving the value unchanged passes 0, which expandPartition treats as nothing
  // to do.
  const int raw = int(p.rawSize);
  const int size = selectPartitionSize(raw);
  if (size < 0 || confirmDialog(lang(213)) != 1) return;
  expandPartition(selection, size - raw);
}

// Remove and format are confirmed here, while create, rename and expand ask their own questions.
// Any other value, including the menu's -1, does nothing.
void runAction(int action, int selection) {
  switch (action) {
    case HDD_ACT_CREATE: createAction(); break;
    case HDD_ACT_REMOVE:
      if (confirmDialog(lang(208)) == 1) removePartition(selection);
      break;
    case HDD_ACT_RENAME: renameAction(selection); break;
    case HDD_ACT_EXPAND: expandAction(selection); break;
    case HDD_ACT_FORMAT:
      if (confirmDialog(lang(214)) == 1) formatHdd();
      break;
    default: break;
  }
}

// Square: loads a game's information, or hides it again.
void toggleGameInfo(HddPartition& p) {
  if (p.type == HDD_KIND_GAME_SHOWN) {
    p.type = HDD_KIND_GAME;
    return;
  }
  if (p.type != HDD_KIND_GAME) return;
  // The information service is bound only when loadHdlInfo returns true, but the query runs either
  // way. A failure shows the call and its result in a box until a button is pressed.
  if (loadHdlInfo()) bindHdlInfo();
  const int r = hdlGetGameInfo(p.name, &p.game);
  if (r == 0) {
    p.type = HDD_KIND_GAME_SHOWN;
    return;
  }
  char report[128];
  std::snprintf(report, sizeof report, "HdlGetGameInfo(\"%s\",bf)\n=> %d", p.name, r);
  showReportAndWait(report);
}

}  // namespace

// The box is redrawn on every frame until a poll reports a pressed button, then cleared with
// nullptr.
void showReportAndWait(const char* text) {
  for (;;) {
    noticeBox(text);
    screenPresent();
    padWaitReady(0, 0);
    if (inputPoll() && uiState().pressedMask) break;
  }
  noticeBox(nullptr);
}

void hddHoldMessage(const char* text) {
  statusShow(text);
  const uint64_t start = clockNow();
  // The text stays for kHddMessageHoldMs. The pads are polled and the status line redrawn on each
  // pass.
  while (clockNow() - start < kHddMessageHoldMs) {
    // Buttons pressed while the message shows do nothing.
    padWaitReady(0, 0);
    padPoll();
    statusRedraw();
  }
}

void hddManager() {
  loadHddModules();
  readHddInfo();
  int selection = 0;
  int firstVisible = 0;
  bool redraw = true;
  bool redrawBefore = false;
  for (;;) {
    const int lines = hddLinesPerPage();
    const int count = hddState().count;
    // The selection is clamped to 0..count-1, or to 0 when the table is empty. The window then
    // follows it: with count 25, 20 lines and selection 24, firstVisible becomes 5. If a removal
    // shrinks count to 22 while firstVisible is 10, the last check pulls it back to 2 so the page
    // stays full.
    if (selection >= count) selection = count - 1;
    if (selection < 0) selection = 0;
    if (selection < firstVisible) firstVisible = selection;
    if (selection >= firstVisible + lines) firstVisible = selection - lines + 1;
    if (firstVisible > 0 && firstVisible + lines > count) firstVisible = count > lines ? count - lines : 0;
    // redrawBefore carries each redraw one frame further, so every change is drawn on two
    // consecutive frames.
    if (redraw || redrawBefore) drawHddManager(selection, firstVisible);
    redrawBefore = redraw;
    redraw = false;
    screenPresent();
    padWaitReady(0, 0);
    // Frames without a press loop again without changing anything.
    if (!inputPoll() || !uiState().pressedMask) continue;
    const uint32_t pressed = uiState().pressedMask;
    redraw = true;
    if (pressed & PAD_UP) {
      selection--;
    } else if (pressed & PAD_DOWN) {
      selection++;
    } else if (pressed & PAD_LEFT) {
      // Left and right move half a page. The clamping at the top of the next pass keeps the result
      // in range.
      selection -= lines / 2;
    } else if (pressed & PAD_RIGHT) {
      selection += lines / 2;
    } else if (pressed & (PAD_TRIANGLE | PAD_SELECT)) {
      // Leaving falls through to detachAllMounts, which releases whatever the details or actions
      // mounted.
      break;
    } else if (pressed & PAD_SQUARE) {
      if (selection < hddState().count) toggleGameInfo(hddState().table[selection]);
    } else if (pressed & PAD_R1) {
      // An action may change or shrink the table; the next pass clamps the selection again.
      const int action = hddActionMenu(hddState().table[selection]);
      runAction(action, selection);
    }
  }
  detachAllMounts();
}
