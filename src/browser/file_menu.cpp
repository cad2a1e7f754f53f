// The file-operation menu drawn over the browser's list.
#include <cstdio>
#include <cstring>

#include "browser/browser_shared.h"
#include "browser/clipboard.h"
#include "browser/file_menu.h"
#include "browser/menu_draw.h"
#include "core/language.h"
#include "core/settings.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Label ids in item order; both virtual-card rows use 322, and itemLabel adds the card's name.
constexpr int kLabelIds[kFileMenuItems] = {140, 141, 142, 146, 147, 143, 186, 144, 309, 322, 322, 145};
constexpr int kMenuTop = 64;
constexpr int kMenuBottom = 272;
// One past the last item means no item is enabled; the arrow is not drawn, and confirm then
// returns kFileMenuItems.
constexpr int kNoCursor = kFileMenuItems;

void itemLabel(char* out, size_t size, int item) {
  if (item == MENU_MOUNT_VMC0 || item == MENU_MOUNT_VMC1)
    std::snprintf(out, size, "%s vmc%d:", lang(322), item - MENU_MOUNT_VMC0);
  else
    std::snprintf(out, size, "%s", lang(kLabelIds[item]));
}

int longestLabel() {
  // The mount text plus six characters for " vmcN:"; the loop measures items 0 to 7 and 11.
  int longest = int(std::strlen(lang(322))) + 6;
  for (int item : {0, 1, 2, 3, 4, 5, 6, 7, 11}) {
    const int n = int(std::strlen(lang(kLabelIds[item])));
    if (n > longest) longest = n;
  }
  return longest;
}

int nextEnabled(const bool enabled[], int from, int step) {
  int at = from;
  for (int i = 0; i < kFileMenuItems; ++i) {
    // Steps with wrap-around: from item 0 with step -1 the first candidate is 11. After a full
    // circle without a hit, from is returned.
    at = (at + step + kFileMenuItems) % kFileMenuItems;
    if (enabled[at]) return at;
  }
  return from;
}

void drawMenu(const bool enabled[], int cursor) {
  const int right = screen().width - 35;
  // The width allows eight pixels a character, one spare character, and 24 pixels for the arrow
  // and margins.
  const int left = right - (longestLabel() + 1) * 8 - 24;
  fillPopup(settings().GUI_Col_1_ABGR, left, kMenuTop, right, kMenuBottom);
  outlineBox(left, kMenuTop, right, kMenuBottom, settings().GUI_Col_2_ABGR);
  for (int item = 0; item < kFileMenuItems; ++item) {
    char label[80];
    itemLabel(label, sizeof label, item);
    // Disabled items are drawn in the outline colour.
    const GsColor colour = enabled[item] ? settings().GUI_Col_4_ABGR : settings().GUI_Col_2_ABGR;
    textOut(label, left + 16, 72 + 16 * item, colour, 1);
  }
  if (cursor < kNoCursor) glyphDraw(kSelectArrowGlyph, left + 8, 72 + 16 * cursor, settings().GUI_Col_4_ABGR);
  char hint[200];
  // The confirm and cancel glyph digits trade places when swapKeys is set.
  const char ok = uiState().swapKeys ? '1' : '0';
  const char cancel = uiState().swapKeys ? '0' : '1';
  int n = std::snprintf(hint, sizeof hint, "\xff%c:%s \xff%c:%s", ok, lang(55), cancel, lang(56));
  // The Square hint appears only while the cursor is on Paste, matching the shortcut handled in
  // fileMenu.
  if (cursor == MENU_PASTE) n += std::snprintf(hint + n, sizeof hint - size_t(n), " \xff" "2:%s", lang(61));
  std::snprintf(hint + n, sizeof hint - size_t(n), " \xff" "3:%s", lang(62));
  drawMenuHint(hint);
}

}  // namespace

// The enabled items depend on the folder, the entry, the marks, the clipboard's count and source,
// the host write setting and hostElflist. The cursor starts on the first enabled item, and the
// loop returns the chosen item or -1.
int fileMenu(const char* dir, const DirEntry& entry, int marked) {
  bool enabled[kFileMenuItems];
  FileMenuPlace place{dir, &entry, marked, clipboard().count, clipboard().source, settings().NET_HOSTwrite != 0,
                      fsState().hostElflist};
  fileMenuEnabled(place, enabled);
  int cursor = kNoCursor;
  for (int i = 0; i < kFileMenuItems; ++i) {
    if (enabled[i]) {
      cursor = i;
      break;
    }
  }
  for (;;) {
    padWaitReady(0, 0);
    if (inputPoll() && uiState().pressedMask) {
      const uint32_t pressed = uiState().pressedMask;
      if (pressed & PAD_UP) {
        if (cursor < kNoCursor) cursor = nextEnabled(enabled, cursor, -1);
      } else if (pressed & PAD_DOWN) {
        if (cursor < kNoCursor) cursor = nextEnabled(enabled, cursor, 1);
      } else if (pressed & (PAD_TRIANGLE | backButton())) {
        return -1;
      } else if (pressed & confirmButton()) {
        // Confirm returns the cursor even when it is kNoCursor.
        return cursor;
      } else if ((pressed & PAD_SQUARE) && cursor == MENU_PASTE) {
        return MENU_PASTE;
      }
    }
    // The menu is drawn and presented on every pass, key or not.
    drawMenu(enabled, cursor);
    screenPresent();
  }
}
