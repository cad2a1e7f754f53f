// The PathPad screen.
#include "browser/path_pad.h"

#include <cstdio>
#include <cstring>

#include "browser/browser.h"
#include "browser/menu_draw.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/settings.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Entries are indexed page * kLines + line, from 0 to 29.
constexpr int kPages = 3;
constexpr int kLines = 10;
constexpr int kBoxWidth = 560;
constexpr int kBoxHeight = 176;

// Draws a centred box of the page's ten entries, each as its two-digit number and at most 64
// characters, with the cursor line in the third GUI colour. With PathPad_Lock set, the hint leaves
// out the clear and store actions.
void drawPathPad(PathPadCursor at) {
  const int x = (screen().width - kBoxWidth) / 2;
  const int y = (screen().height - kBoxHeight) / 2;
  fillPopup(settings().GUI_Col_1_ABGR, x, y, x + kBoxWidth, y + kBoxHeight);
  outlineBox(x, y, x + kBoxWidth, y + kBoxHeight, settings().GUI_Col_2_ABGR);
  for (int line = 0; line < kLines; ++line) {
    const int n = at.page * kLines + line;
    char text[80];
    std::snprintf(text, sizeof text, "%02d=%.64s", n, coreState().PathPad[n]);
    const GsColor colour = line == at.line ? settings().GUI_Col_3_ABGR : settings().GUI_Col_4_ABGR;
    textOut(text, x + 8, y + 8 + 16 * line, colour, 1);
  }
  char hint[256];
  // swapKeys swaps the button codes shown for confirm and cancel.
  const char ok = uiState().swapKeys ? '1' : '0';
  const char cancel = uiState().swapKeys ? '0' : '1';
  if (settings().PathPad_Lock)
    std::snprintf(hint, sizeof hint, "\xff%c:%s \xff" "3:%s L1/R1:%s", ok, lang(63), lang(62), lang(65));
  else
    std::snprintf(hint, sizeof hint, "\xff%c:%s \xff%c:%s \xff" "2:%s \xff" "3:%s L1/R1:%s", ok, lang(63), cancel,
                  lang(52), lang(64), lang(62), lang(65));
  drawMenuHint(hint);
}

}  // namespace

PathPadCursor pathPadMove(PathPadCursor at, unsigned pressed) {
  if (pressed & PAD_UP) {
    at.line = at.line == 0 ? kLines - 1 : at.line - 1;
  } else if (pressed & PAD_DOWN) {
    at.line = at.line == kLines - 1 ? 0 : at.line + 1;
  } else if (pressed & PAD_LEFT) {
    at.line = at.line >= 5 ? at.line - 5 : 0;
  } else if (pressed & PAD_RIGHT) {
    at.line = at.line + 5 <= kLines - 1 ? at.line + 5 : kLines - 1;
  } else if (pressed & PAD_L1) {
    at.page = at.page == 0 ? kPages - 1 : at.page - 1;
  } else if (pressed & PAD_R1) {
    at.page = at.page == kPages - 1 ? 0 : at.page + 1;
  }
  return at;
}

bool pathPadScreen(const char* currentDir, char* out) {
  PathPadCursor at = {0, 0};
  for (;;) {
    padWaitReady(0, 0);
    if (inputPoll() && uiState().pressedMask) {
      const uint32_t pressed = uiState().pressedMask;
      // This is the entry under the cursor before any move; the confirm, clear and store actions
      // all use it.
      char* entry = coreState().PathPad[at.page * kLines + at.line];
      // Moves are checked first, so a press that also holds confirm only moves the cursor.
      if (pressed & (PAD_UP | PAD_DOWN | PAD_LEFT | PAD_RIGHT | PAD_L1 | PAD_R1)) {
        at = pathPadMove(at, pressed);
      } else if (pressed & PAD_TRIANGLE) {
        return false;
      } else if (pressed & confirmButton()) {
        std::snprintf(out, kBrowsePathSize, "%s", entry);
        return true;
      } else if (!settings().PathPad_Lock && (pressed & backButton())) {
        entry[0] = '\0';
      } else if (!settings().PathPad_Lock && (pressed & PAD_SQUARE)) {
        // currentDir is stored up to 1024 characters and kSettingsPathSize bytes.
        std::snprintf(entry, kSettingsPathSize, "%.1024s", currentDir);
      }
    }
    drawPathPad(at);
    screenPresent();
  }
}
