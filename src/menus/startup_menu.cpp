// The startup settings: driver files, language and font, the CNF path
// override, the keyboard, delays, the number of CNF files, the key swap and
// the ESR and OSDSYS programs.
#include <cstring>

#include "config/lang_file.h"
#include "core/language.h"
#include "core/settings.h"
#include "menus/config_menu.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// The first item is 24 pixels below the title, and each later one is 16 further. Item 15 gets 8
// extra pixels, so it sits at menuTop() + 256.
int itemY(int item) { return menuTop() + 24 + 16 * (item - 1) + (item == 15 ? 8 : 0); }

void draw(int item) {
  char line[kMenuLineSize];
  menuClear();
  menuText(lang(114), menuLeft(), menuTop());
  for (int i = 1; i <= kStartupItems; ++i) {
    startupMenuLine(i, line);
    menuText(line, menuLeft(), itemY(i));
  }
  menuMark(menuLeft(), itemY(item));
  char hint[kMenuLineSize];
  startupMenuHint(item, hint, uiState().swapKeys);
  menuFinish("", hint);
}

// Keeps the path up to and including its last slash, e.g. "mc0:/BOOT/X.CNF" becomes "mc0:/BOOT/".
// A path with no slash stays as it is.
void cutAfterLastSlash(char* path) {
  if (char* slash = std::strrchr(path, '/')) slash[1] = '\0';
}

// Nothing changes unless browseInto returns true. The path is then passed through anyCardPath, and
// the slot's flag is set only when the path is not empty.
void pickProgram(int slot, int mode) {
  SettingsRecord* s = &settings();
  if (!browseInto(s->LK_Path[slot], mode)) return;
  anyCardPath(s->LK_Path[slot]);
  s->LK_Flag[slot] = s->LK_Path[slot][0] ? 1 : 0;
}

// OK on an item; true when the menu ends.
bool okOn(int item) {
  SettingsRecord* s = &settings();
  switch (item) {
    // The counters here go up with no upper limit. Cancel lowers them to a floor.
    case 1: ++s->Menu_Pages; break;
    case 2: s->GUI_Swap_Keys = !s->GUI_Swap_Keys; break;
    case 3: browseInto(s->USBD_FILE, 2); break;
    case 4: ++s->Init_Delay; break;
    case 5: ++s->LK_auto_Timer; break;
    case 6: s->USBKBD_USED = !s->USBKBD_USED; break;
    case 7: browseInto(s->USBKBD_FILE, 5); break;
    case 8: browseInto(s->KBDMAP_FILE, 6); break;
    case 9:
      // Only the folder of the picked file is kept as the CNF path.
      if (browseInto(s->CNF_Path, 7)) cutAfterLastSlash(s->CNF_Path);
      break;
    case 10: browseInto(s->USBMASS_FILE, 11); break;
    case 11:
      if (browseInto(s->LANG_FILE, 12)) loadLanguage();
      break;
    case 12:
      // A font that fontLoad rejects is removed from the settings.
      if (browseInto(s->FONT_FILE, 13) && !fontLoad(s->FONT_FILE)) s->FONT_FILE[0] = '\0';
      break;
    case 13: pickProgram(SLOT_ESR, 1); break;
    case 14: pickProgram(SLOT_OSDSYS, 8); break;
    case 15: return true;
    default: break;
  }
  return false;
}

void cancelOn(int item) {
  SettingsRecord* s = &settings();
  switch (item) {
    // The page count stays at 1 or more, and both delays stay at 0 or more.
    case 1: if (s->Menu_Pages > 1) --s->Menu_Pages; break;
    case 3: s->USBD_FILE[0] = '\0'; break;
    case 4: if (s->Init_Delay > 0) --s->Init_Delay; break;
    case 5: if (s->LK_auto_Timer > 0) --s->LK_auto_Timer; break;
    case 7: s->USBKBD_FILE[0] = '\0'; break;
    case 8: s->KBDMAP_FILE[0] = '\0'; break;
    case 9: s->CNF_Path[0] = '\0'; break;
    case 10: s->USBMASS_FILE[0] = '\0'; break;
    case 11:
      s->LANG_FILE[0] = '\0';
      // Clearing the language or font file also reloads, so the default takes effect at once.
      loadLanguage();
      break;
    case 12:
      s->FONT_FILE[0] = '\0';
      fontLoad("");
      break;
    case 13: case 14: {
      const int slot = item == 13 ? SLOT_ESR : SLOT_OSDSYS;
      // Clearing a program slot also clears its flag, keeping both in step as pickProgram does.
      s->LK_Path[slot][0] = '\0';
      s->LK_Flag[slot] = 0;
      break;
    }
    default: break;
  }
}

}  // namespace

void startupSettingsMenu() {
  int item = 1;
  // The item starts at 1 and moves through startupMenuMove. Triangle leaves at once, as OK on item
  // 15 does.
  runMenuLoop([&] { draw(item); }, [&](MenuKey key) {
    switch (key) {
      case MenuKey::None: case MenuKey::Square: return MenuPass::Unchanged;
      case MenuKey::Up: case MenuKey::Down: case MenuKey::Left: case MenuKey::Right:
        item = startupMenuMove(item, key);
        break;
      case MenuKey::Ok:
        if (okOn(item)) return MenuPass::Leave;
        break;
      case MenuKey::Cancel: cancelOn(item); break;
      case MenuKey::Triangle: return MenuPass::Leave;
    }
    return MenuPass::Changed;
  });
}
