// Drawing the launcher screen, as a list or over a GUI skin.
#include "launch/launcher_draw.h"

#include <cstdio>
#include <cstring>

#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/settings.h"
#include "launch/launch_state.h"
#include "launch/launcher_state.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr int kShownSlots = 15;  // slots 0 to 14
constexpr int kRowStep = 16;
// Nine label characters at eight pixels each.
constexpr int kLabelWidth = 72;  // the 9-character labels

enum : int {
  STR_INIT_DELAY = 1,
  STR_TIMEOUT = 2,
  STR_HALTED = 3,
  STR_LEFT = 4,
  STR_RIGHT = 5,
  STR_PUSH_ANY = 6,
  STR_OK = 55,
  STR_CANCEL = 57,
  STR_HALT = 317,
  STR_DELAY = 318,
};

// Labels for the slots below SLOT_Left; the entries from SLOT_Left on are never read, because
// those rows build their label from the LEFT and RIGHT language strings.
const char* const kButtonLabels[kShownSlots] = {
    "Default: ",    "     \xff" "0: ", "     \xff" "1: ", "     \xff" "2: ", "     \xff" "3: ",
    "     L1: ",    "     R1: ",      "     L2: ",      "     R2: ",      "     L3: ",
    "     R3: ",    "  START: ",      " SELECT: ",      nullptr,          nullptr,
};

bool slotListed(int slot) {
  const SettingsRecord* s = &settings();
  // A slot with no path is never listed; slots from SLOT_Left on also need two or more
  // configuration files or their flag set.
  if (!s->LK_Path[slot][0]) return false;
  return slot < SLOT_Left || coreState().cnfCount >= 2 || s->LK_Flag[slot];
}

void copyInto(char* out, int size, const char* text, size_t length) {
  if (size <= 0) return;
  // Truncates to size - 1 bytes and always terminates; a size of zero or less writes nothing.
  if (length > size_t(size - 1)) length = size_t(size - 1);
  std::memcpy(out, text, length);
  out[length] = 0;
}

// w: 2 + the longer of the LEFT and RIGHT texts.
int labelWidth() {
  size_t left = std::strlen(lang(STR_LEFT)), right = std::strlen(lang(STR_RIGHT));
  // Example: LEFT and RIGHT texts of 4 and 5 characters give 7.
  return 2 + int(left > right ? left : right);
}

GsColor rowColour(int row) {
  // row counts listed rows, not slots, so it matches the cursor, which indexes rowList.
  if (launcher().menuMode == MENU_CURSOR && row == launcher().cursor) return settings().GUI_Col_3_ABGR;
  return settings().GUI_Col_4_ABGR;
}

void copyCommand(int slot, int cmd) {
  SettingsRecord* s = &settings();
  // A slot that the configuration set keeps its command; otherwise its path is rewritten on every
  // call.
  if (s->LK_Flag[slot]) return;
  copyInto(s->LK_Path[slot], kSettingsPathSize, commandString(s, cmd), std::strlen(commandString(s, cmd)));
}

// The launcher's header, or "" when neither the delay nor a countdown is shown.
void headerText(char* out, int size, bool skin) {
  // Empty first, so the caller can test out[0] when neither branch writes.
  out[0] = 0;
  // The start-up delay takes precedence over the countdown; its seconds are truncated, so 2999 ms
  // shows 2.
  if (launcher().delay > 0) {
    std::snprintf(out, size, skin ? "%s:       %d" : "%s: %d", lang(skin ? STR_DELAY : STR_INIT_DELAY),
                  launcher().delay / 1000);
  } else if (settings().LK_Path[SLOT_auto][0]) {
    // A countdown is shown only when the auto slot has a path; once halted, the word replaces the
    // number.
    if (launcher().halted)
      std::snprintf(out, size, skin ? "%s:    %s" : "%s: %s", lang(STR_TIMEOUT), lang(skin ? STR_HALT : STR_HALTED));
    else
      std::snprintf(out, size, skin ? "%s:     %d" : "%s: %d", lang(STR_TIMEOUT),
                    launcherShownSeconds(launcher(), settings().LK_auto_Timer));
  }
}

void footerText(char* out, int size) {
  if (launcher().menuMode == MENU_CURSOR) {
    // With swapKeys, the hint shows the same ok and cancel buttons that cursorInput in the
    // launcher state uses.
    const char* ok = uiState().swapKeys ? "\xff" "1" : "\xff" "0";
    const char* cancel = uiState().swapKeys ? "\xff" "0" : "\xff" "1";
    std::snprintf(out, size, "%s:%s %s:%s", ok, lang(STR_OK), cancel, lang(STR_CANCEL));
  } else {
    std::snprintf(out, size, "%s!", lang(STR_PUSH_ANY));
  }
}

}  // namespace

void launcherSlotName(int slot, char* out, int size) {
  const SettingsRecord* s = &settings();
  // Preference: the title (only for slots below kTitledSlotCount with Menu_Show_Titles), then the
  // full path, then the file name without its extension.
  if (s->Menu_Show_Titles && slot < kTitledSlotCount && s->LK_Title[slot][0]) {
    copyInto(out, size, s->LK_Title[slot], std::strlen(s->LK_Title[slot]));
    return;
  }
  const char* path = s->LK_Path[slot];
  if (!s->Menu_Hide_Paths) {
    copyInto(out, size, path, std::strlen(path));
    return;
  }
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  // The dot is searched after the last slash: mc0:/APPS/RUN.ELF gives RUN, a/b.c.d gives b.c, and
  // a path with no slash such as mc0:RUN.ELF gives mc0:RUN.
  const char* dot = std::strrchr(name, '.');
  copyInto(out, size, name, dot ? size_t(dot - name) : std::strlen(name));
}

void bindDefaultSlots() {
  copyCommand(SLOT_Select, CMD_Configure);
  if (coreState().cnfCount >= 2) {
    copyCommand(SLOT_Left, CMD_Load_CNFprev);
    copyCommand(SLOT_Right, CMD_Load_CNFnext);
  }
}

int drawLauncherList() {
  // Binding happens before listing, so the Select, Left and Right rows appear as soon as they hold
  // a default command.
  bindDefaultSlots();
  const SettingsRecord* s = &settings();
  screenClear(s->GUI_Col_1_ABGR);
  const int x0 = kListLeft, y0 = kListTop;

  char text[kPathSize];
  headerText(text, sizeof text, false);
  int y = y0;
  if (text[0]) {
    textOut(text, x0, y0, s->GUI_Col_4_ABGR, 1);
    // The header takes two rows only when it has text.
    y += 32;
  }

  int w = labelWidth();
  // Name column: a w below 10 keeps it at x0 + 72; texts of 10 characters give a w of 12 and x0 +
  // 96.
  int nameX = w < 10 ? x0 + kLabelWidth : x0 + 8 * w;
  int rows = 0;
  for (int slot = 0; slot < kShownSlots; ++slot) {
    if (!slotListed(slot)) continue;
    GsColor colour = rowColour(rows);
    // rowList maps each listed row to its slot for cursor selection.
    launcher().rowList[rows] = slot;
    if (slot < SLOT_Left) {
      textOut(kButtonLabels[slot], nameX - kLabelWidth, y, colour, 1);
    } else {
      const char* word = lang(slot == SLOT_Left ? STR_LEFT : STR_RIGHT);
      char label[kPathSize];
      std::snprintf(label, sizeof label, "%s: ", word);
      // Starting strlen(word) + 2 characters left of nameX makes "word: " end at the name column.
      textOut(label, nameX - 8 * int(std::strlen(word) + 2), y, colour, 1);
    }
    launcherSlotName(slot, text, sizeof text);
    textOut(text, nameX, y, colour, 1);
    ++rows;
    y += kRowStep;
  }

  footerText(text, sizeof text);
  screenTemplate(coreState().launcherMessage, text);
  return rows;
}

int drawLauncherSkin(int tvMode) {
  bindDefaultSlots();
  const SettingsRecord* s = &settings();
  screenClear(s->GUI_Col_1_ABGR);
  const int x0 = kListLeft, y0 = kListTop;
  const bool pal = tvMode == TV_PAL;

  char text[kPathSize];
  headerText(text, sizeof text, true);
  if (text[0]) textOut(text, x0 + 448, y0 + (pal ? 22 : 11), s->GUI_Col_4_ABGR, 1);

  // PAL or NTSC spacing; y advances for every slot, listed or not, so each name stays at its own
  // picture's place.
  const int step = pal ? 32 : 28, gap = pal ? 5 : 3, jump = pal ? -92 : -80, offset = pal ? 370 : 360;
  int w = labelWidth();
  bool narrow = w < 10;
  int y = y0 + (pal ? 21 : 13);
  int rows = 0;
  for (int slot = 0; slot < kShownSlots; ++slot) {
    if (slotListed(slot)) {
      int x;
      if (slot == SLOT_auto)
        x = narrow ? x0 + 92 : x0 + 8 * w + 20;
      else if (slot >= SLOT_Select)
        x = narrow ? x0 + offset + 72 : x0 + 8 * w + offset;
      else
        x = narrow ? x0 + 82 : x0 + 8 * w + 10;
      launcher().rowList[rows] = slot;
      launcherSlotName(slot, text, sizeof text);
      textOut(text, x, y, rowColour(rows), 1);
      ++rows;
    }
    y += step;
    if (slot == SLOT_auto) y += gap;
    // In PAL the net move after SLOT_Start is 32 - 92 = -60, so the following slot sits 60 pixels
    // higher.
    if (slot == SLOT_Start) y += jump;
  }

  screenTemplate(coreState().launcherMessage, "");
  return rows;
}
