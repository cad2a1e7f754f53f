// The settings menu: the launch-key slots, two launcher switches and the
// sub-menus, all edited in the settings record itself, which every screen
// sees while the menu runs. OK saves it; Cancel puts back the copy taken when
// the menu opened.
#include "menus/config_menu.h"

#include <cstdio>
#include <cstring>

#include "config/config_file.h"
#include "config/ipconfig.h"
#include "config/lang_file.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "ui/dialog.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

int itemY(int item) { return menuTop() + 16 * (item + 1) + (item >= 12 ? 8 : 0); }

void draw(int item) {
  char line[kMenuLineSize];
  menuClear();
  menuText(lang(133), menuLeft(), menuTop());
  for (int i = 0; i < kConfigItems; ++i) {
    configMenuLine(i, line);
    menuText(line, menuLeft(), itemY(i));
  }
  menuMark(menuLeft(), itemY(item));
  char hint[kMenuLineSize];
  configMenuHint(item, hint, uiState().swapKeys);
  menuFinish(item <= 11 ? settings().LK_Title[item] : "", hint);
}

void editTitle(int slot) {
  char title[kLaunchTitleSize + 8];
  std::snprintf(title, sizeof title, "%s", settings().LK_Title[slot]);
  if (textEntry(title, kLaunchTitleSize - 1) >= 0)
    std::snprintf(settings().LK_Title[slot], kLaunchTitleSize, "%.*s", kLaunchTitleSize - 1, title);
}

void reloadGuiSkin() {
  if (!settings().GUI_SKIN_FILE[0]) return;
  uiState().skinChoice = 1;
  imageLoad(0, nullptr, 0);
}

void accept(SettingsRecord* saved, char* message, const char* cnfName) {
  freeSettings(saved);
  saveConfig(message, cnfName);
  reloadGuiSkin();
  loadCdvdModules();
}

void cancel(SettingsRecord* saved, char* message) {
  settings() = *saved;
  freeSettings(saved);
  screenApplyMode(0);
  if (settings().GUI_SKIN_FILE[0]) uiState().skinChoice = 1;
  imageLoad(0, nullptr, 0);
  loadLanguage();
  fontLoad(settings().FONT_FILE);
  message[0] = '\0';
  loadCdvdModules();
}

// OK on an item; true when the menu ends.
bool okOn(int item, SettingsRecord* saved, char* message, const char* cnfName) {
  SettingsRecord* s = &settings();
  if (item <= 11) {
    if (browseInto(s->LK_Path[item], 1)) anyCardPath(s->LK_Path[item]);
    return false;
  }
  switch (item) {
    case 12: s->Menu_Show_Titles = !s->Menu_Show_Titles; break;
    case 13: s->Menu_Hide_Paths = !s->Menu_Hide_Paths; break;
    case 14: screenSettingsMenu(); break;
    case 15: startupSettingsMenu(); break;
    case 16: networkSettingsMenu(); break;
    case 17: accept(saved, message, cnfName); return true;
    case 18: cancel(saved, message); return true;
    default: break;
  }
  return false;
}

}  // namespace

void configMenu(char* message, const char* cnfName) {
  // The menu edits the record in place, so that every screen it opens shows
  // the choices at once; the record as it was is kept for Cancel.
  SettingsRecord* saved = copySettings(&settings());
  if (!saved) {  // no room for the copy: the record stays as it is
    std::snprintf(message, kSettingsPathSize, "%s", lang(40));
    return;
  }
  int item = 0;
  runMenuLoop([&] { draw(item); }, [&](MenuKey key) {
    switch (key) {
      case MenuKey::None: return MenuPass::Unchanged;
      case MenuKey::Up: case MenuKey::Down: case MenuKey::Left: case MenuKey::Right:
        item = configMenuMove(item, key);
        break;
      case MenuKey::Ok:
        if (okOn(item, saved, message, cnfName)) return MenuPass::Leave;
        break;
      case MenuKey::Cancel:
        if (item <= 11) {
          settings().LK_Path[item][0] = '\0';
          settings().LK_Title[item][0] = '\0';
        }
        break;
      case MenuKey::Square:
        if (item <= 11) editTitle(item);
        break;
      case MenuKey::Triangle:
        cancel(saved, message);
        return MenuPass::Leave;
    }
    return MenuPass::Changed;
  });
}
