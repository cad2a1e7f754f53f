/*
 * Runs a popup list loop: each pass polls input, moves the selection over enabled entries, and
 * redraws through the caller's draw function and the shared hint before presenting the frame.
 */
#include "editor/popup_choice.h"

#include <cstdio>

#include "browser/menu_draw.h"
#include "core/language.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

int step(int count, const bool* enabled, int from, int direction) {
  int at = from;
  for (int i = 0; i < count; ++i) {
    // Adding count before the modulo keeps the index non-negative when stepping up from 0; e.g.
    // count 7, at 0, direction -1 gives 6.
    at = (at + direction + count) % count;
    if (enabled[at]) return at;
  }
  // With no entry enabled, the selection stays where it was.
  return from;
}

}  // namespace

int popupChoice(int count, const bool* enabled, int start, const std::function<void(int)>& draw) {
  int selection = start;
  bool redraw = true, redrawBefore = false;
  for (;;) {
    padWaitReady(0, 0);
    if (inputPoll() && uiState().pressedMask) {
      const uint32_t pressed = uiState().pressedMask;
      if (pressed & (PAD_UP | PAD_DOWN)) {
        if (selection < count) selection = step(count, enabled, selection, (pressed & PAD_UP) ? -1 : 1);
        redraw = true;
      } else if (pressed & (PAD_TRIANGLE | backButton())) {
        return -1;
      } else if (pressed & confirmButton()) {
        if (selection < count) return selection;
      }
    }
    // A change is drawn in two passes in a row, the second through redrawBefore.
    if (redraw || redrawBefore) {
      draw(selection);
      drawPopupHint();
    }
    redrawBefore = redraw;
    redraw = false;
    screenPresent();
  }
}

void drawPopupHint() {
  char hint[160];
  const char confirmIcon = uiState().swapKeys ? '1' : '0';
  const char backIcon = uiState().swapKeys ? '0' : '1';
  std::snprintf(hint, sizeof hint, "\xff%c:%s \xff%c:%s \xff" "3:%s", confirmIcon, lang(55), backIcon, lang(57),
                lang(62));
  drawMenuHint(hint);
}
