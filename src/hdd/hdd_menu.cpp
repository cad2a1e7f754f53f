// The partition manager's action menu.
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/settings.h"
#include "fs/partitions.h"
#include "hdd/hdd_manager.h"
#include "ui/hint_keys.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// The labels are consecutive texts starting at 184, one per action in HDD_ACT_* order.
constexpr int kFirstLabel = 184;  // "Create" .. "Format"
constexpr int kMenuTop = 64;
constexpr int kMenuBottom = 160;

// Steps from `from` in the given direction, wrapping around, and returns the first enabled action.
// Example: with only 0, 3 and 4 enabled, from 0 with step -1 gives 4. If no action is enabled it
// returns from.
int nextEnabled(const bool enabled[], int from, int step) {
  int at = from;
  for (int i = 0; i < kHddActions; ++i) {
    at = (at + step + kHddActions) % kHddActions;
    if (enabled[at]) return at;
  }
  return from;
}

void drawMenu(const bool enabled[], int cursor) {
  int longest = 0;
  for (int i = 0; i < kHddActions; ++i) {
    const int n = int(std::strlen(lang(kFirstLabel + i)));
    if (n > longest) longest = n;
  }
  // The menu's width follows the longest label at 8 pixels per character, and its right edge stays
  // 35 pixels from the screen's edge.
  const int left = screen().width - 8 * longest - 67;
  const int right = screen().width - 35;
  fillPopup(settings().GUI_Col_1_ABGR, left, kMenuTop, right, kMenuBottom);
  outlineBox(left, kMenuTop, right, kMenuBottom, settings().GUI_Col_2_ABGR);
  for (int i = 0; i < kHddActions; ++i) {
    const GsColor colour = enabled[i] ? settings().GUI_Col_4_ABGR : settings().GUI_Col_2_ABGR;
    // Rows are 16 pixels apart from y 72. Disabled labels take the frame colour.
    textOut(lang(kFirstLabel + i), left + 16, 72 + 16 * i, colour, 1);
  }
  if (cursor >= 0) glyphDraw(kSelectArrowGlyph, left + 8, 72 + 16 * cursor, settings().GUI_Col_4_ABGR);
  char hint[128];
  // swapKeys swaps the order of the first two hint entries.
  std::snprintf(hint, sizeof hint, uiState().swapKeys ? "\xff" "1:%s \xff" "0:%s \xff" "3:%s" : "\xff" "0:%s \xff" "1:%s \xff" "3:%s",
                lang(55), lang(57), lang(62));
  fillBackdrop(settings().GUI_Col_1_ABGR, 0, screen().hintRow - 1, screen().width, screen().hintRow + 16);
  hintOut(hint, kFrameLeft, settings().GUI_Col_3_ABGR);
}

}  // namespace

void hddMenuEnabled(const HddPartition& entry, bool enabled[kHddActions]) {
  for (int i = 0; i < kHddActions; ++i) enabled[i] = true;
  // Names starting with "__" cannot be removed.
  if (std::strncmp(entry.name, "__", 2) == 0) enabled[HDD_ACT_REMOVE] = false;
  // A system entry keeps only create and format.
  if (entry.type == HDD_KIND_SYSTEM)
    enabled[HDD_ACT_REMOVE] = enabled[HDD_ACT_RENAME] = enabled[HDD_ACT_EXPAND] = false;
  if (entry.type == HDD_KIND_GAME || entry.type == HDD_KIND_GAME_SHOWN || entry.type == HDD_KIND_INACCESSIBLE)
    enabled[HDD_ACT_EXPAND] = false;
}

int hddActionMenu(const HddPartition& entry) {
  // Any mounts are released before the menu opens.
  detachAllMounts();
  bool enabled[kHddActions];
  hddMenuEnabled(entry, enabled);
  // Create is never disabled, so the cursor starts on it.
  int cursor = -1;
  for (int i = 0; i < kHddActions && cursor < 0; ++i)
    if (enabled[i]) cursor = i;
  for (;;) {
    padWaitReady(0, 0);
    if (inputPoll() && uiState().pressedMask) {
      const uint32_t pressed = uiState().pressedMask;
      if (pressed & PAD_UP) {
        cursor = nextEnabled(enabled, cursor, -1);
      } else if (pressed & PAD_DOWN) {
        cursor = nextEnabled(enabled, cursor, 1);
      } else if (pressed & (PAD_TRIANGLE | backButton())) {
        return -1;
      } else if (pressed & confirmButton()) {
        return cursor;
      }
    }
    // The menu is drawn on every frame, whether or not a button was pressed.
    drawMenu(enabled, cursor);
    screenPresent();
  }
}
