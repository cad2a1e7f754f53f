// The screen settings: the eight colours component by component, the TV mode,
// the picture position, interlace, the menu title, frame and pop-ups, skins.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "config/skin_file.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/settings.h"
#include "menus/config_menu.h"
#include "ui/dialog.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/screen_defaults.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

using Components = uint8_t[8][3];

// Values Reset writes into colours 1 to 8, in order.
constexpr uint64_t kResetColours[8] = {0x808080, 0x404040, 0x60, 0, 0x6060, 0x6000, 0xE0E0E0, 0};
// Names for TV_mode. Lines index it with TV_mode & 3, so every value maps to one of the four
// names.
const char* const kTvModes[4] = {"AUTO", "NTSC", "PAL", "VGA"};

// The y offset of each list item (24 to 35) below the menu area's top.
constexpr int kListOffsets[12] = {112, 136, 152, 176, 200, 216, 232, 256, 280, 296, 320, 336};

// Splits each of the eight colour fields into three bytes, byte k taken from bits 8k to 8k+7. For
// example, 0x6060 gives {0x60, 0x60, 0x00}. Bits above the third byte are not kept.
void takeComponents(Components c) {
  for (int i = 0; i < 8; ++i) {
    const uint64_t colour = *colourField(&settings(), i + 1);
    for (int k = 0; k < 3; ++k) c[i][k] = uint8_t(colour >> (8 * k));
  }
}

void writeBack(const Components c, int i) {
  *colourField(&settings(), i + 1) = uint64_t(c[i][0]) + uint64_t(c[i][1]) * 256 + uint64_t(c[i][2]) * 65536;
}

void centred(const char* text, int centre, int y, GsColor colour) {
  // The call with 0 as the last argument is used for the width it returns; the second call draws
  // at centre minus half that width.
  const int width = textOut(text, 0, 0, colour, 0);
  textOut(text, centre - width / 2, y, colour, 1);
}

// Each colour column has a two-line heading, then its three components as hex rows at top + 32, +
// 48 and + 64, then a sample drawn in the colour itself at top + 80.
void drawGrid(const Components c) {
  const int top = menuTop();
  const GsColor normal = settings().GUI_Col_4_ABGR;
  const char* const rows[3] = {"R:", "G:", "B:"};
  for (int k = 0; k < 3; ++k) menuText(rows[k], menuLeft(), top + 32 + 16 * k);
  char text[64];
  for (int i = 0; i < 8; ++i) {
    const int centre = colourColumnCentre(i, screen().width);
    std::snprintf(text, sizeof text, "%s%d", lang(94), i + 1);
    centred(text, centre, top, normal);
    // Colours 1 to 4 take words 95 to 98. Colours 5 to 8 share word 99, numbered 1 to 4.
    if (i < 4)
      std::snprintf(text, sizeof text, "%s", lang(95 + i));
    else
      std::snprintf(text, sizeof text, "%s%d", lang(99), i - 3);
    centred(text, centre, top + 16, normal);
    for (int k = 0; k < 3; ++k) {
      std::snprintf(text, sizeof text, "%02X", c[i][k]);
      menuText(text, centre - 8, top + 32 + 16 * k);
    }
    textOut("\xff" "4", centre - 8, top + 80, *colourField(&settings(), i + 1), 1);
  }
}

void listLine(int item, char* out) {
  const SettingsRecord* s = &settings();
  const size_t n = kMenuLineSize;
  switch (item) {
    case 24: std::snprintf(out, n, "  %s: %s", lang(100), kTvModes[s->TV_mode & 3]); break;
    case 25: std::snprintf(out, n, "  %s: %d", lang(101), s->Screen_X); break;
    case 26: std::snprintf(out, n, "  %s: %d", lang(102), s->Screen_Y); break;
    case 27: std::snprintf(out, n, "  %s: %s", lang(103), onOffText(s->Screen_Interlace)); break;
    case 28: std::snprintf(out, n, "  %s...", lang(106)); break;
    case 29: std::snprintf(out, n, "  %s...", lang(320)); break;
    case 30: std::snprintf(out, n, "  %s...", lang(321)); break;
    case 31: std::snprintf(out, n, "  %s: %s", lang(107), orWord(s->Menu_Title, 108)); break;
    case 32: std::snprintf(out, n, "  %s: %s", lang(111), onOffText(s->Menu_Frame)); break;
    case 33: std::snprintf(out, n, "  %s: %s", lang(112), onOffText(s->Popup_Opaque)); break;
    case 34: std::snprintf(out, n, "  %s", lang(278)); break;
    case 35: std::snprintf(out, n, "  %s", lang(113)); break;
    default: out[0] = '\0';
  }
}

void draw(const Components c, int item, const char* title) {
  menuClear();
  drawGrid(c);
  char line[kMenuLineSize];
  // List items 24 to 35 are drawn at kListOffsets[item - 24] below the menu top.
  for (int d = 24; d < kScreenItems; ++d) {
    listLine(d, line);
    menuText(line, menuLeft(), menuTop() + kListOffsets[d - 24]);
  }
  if (item < 24)
    menuMark(colourColumnCentre(item / 3, screen().width) - 32, menuTop() + 32 + 16 * (item % 3));
  else
    menuMark(menuLeft(), menuTop() + kListOffsets[item - 24]);
  char hint[kMenuLineSize];
  screenMenuHint(item, hint, uiState().swapKeys);
  menuFinish(title, hint);
}

void resetScreen(Components c) {
  SettingsRecord* s = &settings();
  s->SKIN_FILE[0] = '\0';
  s->GUI_SKIN_FILE[0] = '\0';
  imageLoad(0, nullptr, 0);
  // Reset empties both skin file names before reloading the image, then writes colours 1 to 8 and
  // sets brightness 50 with its tint, TV mode 0 and opaque pop-ups off.
  for (int n = 1; n <= 8; ++n) *colourField(s, n) = kResetColours[n - 1];
  s->Menu_Frame = s->Show_Menu = s->Screen_Interlace = 1;
  s->SKIN_Brightness = 50;
  tintFromBrightness(50);
  s->Popup_Opaque = 0;
  s->TV_mode = 0;
  // The mode first, then that mode's own picture position as it is: shifting
  // the defaults as for a change of mode or interlace would move them away.
  screenApplyMode(0);
  s->Screen_X = screenDefaultX();
  s->Screen_Y = screenDefaultY();
  // Applied again so the picture takes the default position just read.
  screenApplyMode(0);
  // The grid copy is refilled from the reset colours; without this, the next component edit would
  // write the old bytes back.
  takeComponents(c);
}

void editTitle() {
  char title[kMenuTitleSize + 8];
  std::snprintf(title, sizeof title, "%s", settings().Menu_Title);
  // Both the entry and the copy are limited to 36 characters.
  if (textEntry(title, 36) >= 0) std::snprintf(settings().Menu_Title, kMenuTitleSize, "%.36s", title);
}

// OK on an item; true when the menu ends. title takes the outcome of the
// skin file actions.
bool okOn(Components c, int d, char* title) {
  SettingsRecord* s = &settings();
  // OK on a grid item raises that component by one, stopping at 255. It writes the colour back at
  // once, so the sample and every other screen show the change.
  if (d < 24) {
    uint8_t& v = c[d / 3][d % 3];
    if (v < 255) ++v;
    writeBack(c, d / 3);
    return false;
  }
  switch (d) {
    case 24:
      // TV mode steps through 0 to 3 and wraps. Mode and interlace changes call
      // screenApplyMode(1), while the position items call screenApplyMode(0).
      s->TV_mode = (s->TV_mode + 1) % 4;
      screenApplyMode(1);
      break;
    case 25: ++s->Screen_X; screenApplyMode(0); break;
    case 26: ++s->Screen_Y; screenApplyMode(0); break;
    case 27:
      s->Screen_Interlace = !s->Screen_Interlace;
      screenApplyMode(1);
      break;
    case 28: skinSettingsMenu(); break;
    case 29:
      loadSkinMenuAction();
      // A loaded skin can change the colours, so the grid is taken again. The launcher message
      // becomes the title, cut to kStatusSize - 1 characters.
      takeComponents(c);
      std::snprintf(title, kStatusSize, "%.*s", kStatusSize - 1, coreState().launcherMessage);
      break;
    case 30:
      saveSkinMenuAction();
      std::snprintf(title, kStatusSize, "%.*s", kStatusSize - 1, coreState().launcherMessage);
      break;
    case 31: editTitle(); break;
    case 32: s->Menu_Frame = !s->Menu_Frame; break;
    case 33: s->Popup_Opaque = !s->Popup_Opaque; break;
    // Return ends only this menu. The edits stay in the settings record, where the top menu's OK
    // or Cancel decides their fate.
    case 34: return true;
    case 35: resetScreen(c); break;
    default: break;
  }
  return false;
}

// Cancel lowers a component down to 0, lowers the X or Y position while it is above 0, and empties
// the menu title. Every other item ignores it.
void cancelOn(Components c, int d) {
  SettingsRecord* s = &settings();
  if (d < 24) {
    uint8_t& v = c[d / 3][d % 3];
    if (v > 0) --v;
    writeBack(c, d / 3);
  } else if (d == 25 && s->Screen_X > 0) {
    --s->Screen_X;
    screenApplyMode(0);
  } else if (d == 26 && s->Screen_Y > 0) {
    --s->Screen_Y;
    screenApplyMode(0);
  } else if (d == 31) {
    s->Menu_Title[0] = '\0';
  }
}

}  // namespace

void screenSettingsMenu() {
  Components c;
  // The grid copy is taken once when the menu opens and again after a skin load or a reset.
  takeComponents(c);
  int item = 0;
  char title[kStatusSize] = "";
  runMenuLoop([&] { draw(c, item, title); }, [&](MenuKey key) {
    // Any real press clears the title message, so a skin action's outcome stays visible until the
    // next press.
    if (key != MenuKey::None) title[0] = '\0';
    switch (key) {
      // Square has no action here and causes no redraw.
      case MenuKey::None: case MenuKey::Square: return MenuPass::Unchanged;
      case MenuKey::Up: case MenuKey::Down: case MenuKey::Left: case MenuKey::Right:
        item = screenMenuMove(item, key);
        break;
      case MenuKey::Ok:
        if (okOn(c, item, title)) return MenuPass::Leave;
        break;
      case MenuKey::Cancel: cancelOn(c, item); break;
      case MenuKey::Triangle: return MenuPass::Leave;
    }
    return MenuPass::Changed;
  });
}
