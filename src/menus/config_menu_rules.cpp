// The button settings and startup settings: cursor movement, item lines and
// hints.
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/settings.h"
#include "menus/config_menu.h"

namespace {

// Labels for launch slots 0 to 11 in slot order. The menu item number is also the slot index, so
// this order must match LK_Path and LK_Title.
const char* const kSlotLabels[12] = {
    "  Default: ", "  \xff" "0     : ", "  \xff" "1     : ", "  \xff" "2     : ",
    "  \xff" "3     : ", "  L1     : ",  "  R1     : ",  "  L2     : ",
    "  R2     : ",  "  L3     : ",  "  R3     : ",  "  START  : ",
};

}  // namespace

// Up and Down wrap between 0 and 18. Left goes to item 0 from any item up to 16, and to 12 from 17
// or 18. Right goes from a slot to 12, from items 12 to 16 to item 17, and stays put on 17 or 18.
// For example, Left on 18 gives 12, and Right on 5 gives 12.
int configMenuMove(int item, MenuKey key) {
  switch (key) {
    case MenuKey::Up: return item == 0 ? 18 : item - 1;
    case MenuKey::Down: return item == 18 ? 0 : item + 1;
    case MenuKey::Left: return item <= 16 ? 0 : 12;
    case MenuKey::Right:
      if (item <= 11) return 12;
      if (item <= 16) return 17;
      return item;
    default: return item;
  }
}

// A slot line is its label followed by its path, and an empty path shows nothing after the label.
// Items 12 and 13 show a switch, 14 to 16 name sub-menus, and any item outside 0 to 18 gives an
// empty line. out must hold kMenuLineSize bytes.
void configMenuLine(int item, char* out) {
  const SettingsRecord* s = &settings();
  if (item >= 0 && item <= 11) {
    std::snprintf(out, kMenuLineSize, "%s%s", kSlotLabels[item], s->LK_Path[item]);
    return;
  }
  switch (item) {
    case 12: std::snprintf(out, kMenuLineSize, "  %s: %s", lang(134), onOffText(s->Menu_Show_Titles)); break;
    case 13: std::snprintf(out, kMenuLineSize, "  %s: %s", lang(136), onOffText(s->Menu_Hide_Paths)); break;
    case 14: std::snprintf(out, kMenuLineSize, "  %s...", lang(137)); break;
    case 15: std::snprintf(out, kMenuLineSize, "  %s...", lang(138)); break;
    case 16: std::snprintf(out, kMenuLineSize, "  %s...", lang(139)); break;
    case 17: std::snprintf(out, kMenuLineSize, "  %s", lang(55)); break;
    case 18: std::snprintf(out, kMenuLineSize, "  %s", lang(57)); break;
    default: out[0] = '\0';
  }
}

// Slot items get a three-action hint. The order of the first two actions depends on swapped. The
// return part is then appended at the current length, within what is left of kMenuLineSize. Items
// 12 and 13 get a one-action hint with word 59, and every later item gets one with word 55.
void configMenuHint(int item, char* out, int swapped) {
  if (item <= 11) {
    std::snprintf(out, kMenuLineSize,
                  swapped ? "\xff" "1:%s \xff" "0:%s \xff" "2:%s" : "\xff" "0:%s \xff" "1:%s \xff" "2:%s",
                  lang(58), lang(52), lang(66));
    // Appends after the text already written, limited to the space left, so the line cannot go
    // past kMenuLineSize.
    const size_t n = std::strlen(out);
    std::snprintf(out + n, kMenuLineSize - n, " \xff" "3:%s", lang(60));
  } else if (item <= 13) {
    hintOne(out, 59, swapped);
  } else {
    hintOne(out, 55, swapped);
  }
}

// Startup items run from 1 to 15 and have no item 0. Up from 1 wraps to 15, and Down from 15 wraps
// to 1. Left and Right both jump to 15 from any other item, and from 15 back to 1. For example,
// Right on 7 gives 15 and Right on 15 gives 1. The <= and >= tests also bring out-of-range values
// back into 1 to 15.
int startupMenuMove(int item, MenuKey key) {
  switch (key) {
    case MenuKey::Up: return item <= 1 ? 15 : item - 1;
    case MenuKey::Down: return item >= 15 ? 1 : item + 1;
    case MenuKey::Left:
    case MenuKey::Right: return item == 15 ? 1 : 15;
    default: return item;
  }
}

void startupMenuLine(int item, char* out) {
  const SettingsRecord* s = &settings();
  const size_t n = kMenuLineSize;
  switch (item) {
    case 1: std::snprintf(out, n, "  %s: %d", lang(116), s->Menu_Pages); break;
    case 2:
      // The order of the two words follows GUI_Swap_Keys: value 1 gives one order, and any other
      // value gives the other.
      std::snprintf(out, n, s->GUI_Swap_Keys == 1 ? "  %s: \xff" "1:%s \xff" "0:%s" : "  %s: \xff" "0:%s \xff" "1:%s",
                    lang(117), lang(55), lang(56));
      break;
    case 3: std::snprintf(out, n, "  %s: %s", lang(118), orWord(s->USBD_FILE, 110)); break;
    case 4: std::snprintf(out, n, "  %s: %d", lang(119), s->Init_Delay); break;
    case 5: std::snprintf(out, n, "  %s: %d", lang(120), s->LK_auto_Timer); break;
    case 6: std::snprintf(out, n, "  %s: %s", lang(121), onOffText(s->USBKBD_USED)); break;
    case 7: std::snprintf(out, n, "  %s: %s", lang(122), orWord(s->USBKBD_FILE, 110)); break;
    case 8: std::snprintf(out, n, "  %s: %s", lang(123), orWord(s->KBDMAP_FILE, 110)); break;
    case 9: std::snprintf(out, n, "  %s: %s", lang(124), orWord(s->CNF_Path, 109)); break;
    case 10: std::snprintf(out, n, "  %s: %s", lang(125), orWord(s->USBMASS_FILE, 110)); break;
    case 11: std::snprintf(out, n, "  %s: %s", lang(126), orWord(s->LANG_FILE, 110)); break;
    case 12: std::snprintf(out, n, "  %s: %s", lang(298), orWord(s->FONT_FILE, 110)); break;
    // Items 13 and 14 show the slot paths directly, so an empty path shows as nothing rather than
    // a language word.
    case 13: std::snprintf(out, n, "  ESR elf: %s", s->LK_Path[SLOT_ESR]); break;
    case 14: std::snprintf(out, n, "  OSDSYS kelf: %s", s->LK_Path[SLOT_OSDSYS]); break;
    case 15: std::snprintf(out, n, "  %s", lang(278)); break;
    default: out[0] = '\0';
  }
}

// Numeric items (1, 4, 5) get a two-word hint with words 53 and 54. Switches (2, 6) get word 59,
// Return (15) gets word 55, and every other item falls to the default two-word hint.
void startupMenuHint(int item, char* out, int swapped) {
  switch (item) {
    case 1: case 4: case 5: hintTwo(out, 53, 54, swapped); break;
    case 2: case 6: hintOne(out, 59, swapped); break;
    case 15: hintOne(out, 55, swapped); break;
    default: hintTwo(out, 58, 52, swapped); break;
  }
}
