// The skin settings: the two skin pictures chosen with the browser, the
// brightness and a preview of the picture being chosen.
#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "core/settings.h"
#include "menus/config_menu.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/skin_preview.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// The kind of preview shown. It is also the first argument passed to imageLoad.
enum : int { kPreviewSkin = 1, kPreviewGui = 4 };

// item runs from 1 to 7. brightness is the value being previewed and is only stored in the
// settings by item 2. appliedSkin and appliedGui are the paths that leave() writes back, so a file
// that was browsed but not applied is dropped when the menu closes.
struct SkinMenu {
  int item = 1;
  int brightness = 50;
  int kind = kPreviewSkin;
  char appliedSkin[kSettingsPathSize] = {};
  char appliedGui[kSettingsPathSize] = {};
};

void line(int item, char* out, const SkinMenu& m) {
  const SettingsRecord* s = &settings();
  const size_t n = kMenuLineSize;
  switch (item) {
    case 1: std::snprintf(out, n, "  %s: %s", lang(48), orWord(s->SKIN_FILE, 108)); break;
    case 2: std::snprintf(out, n, "  %s", lang(49)); break;
    case 3: std::snprintf(out, n, "  %s: %d", lang(50), m.brightness); break;
    case 4: std::snprintf(out, n, "  %s %s: %s", lang(314), lang(48), orWord(s->GUI_SKIN_FILE, 108)); break;
    case 5: std::snprintf(out, n, "  %s", lang(315)); break;
    case 6: std::snprintf(out, n, "  %s: %s", lang(319), onOffText(s->Show_Menu)); break;
    case 7: std::snprintf(out, n, "  %s", lang(278)); break;
    default: out[0] = '\0';
  }
}

void hint(int item, char* out) {
  switch (item) {
    case 1: case 4: hintTwo(out, 51, 52, uiState().swapKeys); break;
    case 3: hintTwo(out, 53, 54, uiState().swapKeys); break;
    case 6: hintOne(out, 59, uiState().swapKeys); break;
    default: hintOne(out, 55, uiState().swapKeys); break;
  }
}

// The preview takes the middle half of the screen, moved 60 pixels down; on 640x448 that is x
// 160-480 and y 172-396. When drawSkinPreview returns false, the box is filled with the first GUI
// colour. The outline is 2 pixels wider and 1 pixel taller on each side.
void drawPreview(const SkinMenu& m) {
  const int w = screen().width, h = screen().height;
  const int x1 = w / 4, y1 = h / 4 + 60, x2 = 3 * w / 4, y2 = 3 * h / 4 + 60;
  if (!drawSkinPreview(x1, y1, x2, y2, m.brightness)) fillSolid(settings().GUI_Col_1_ABGR, x1, y1, x2, y2);
  outlineBox(x1 - 2, y1 - 1, x2 + 2, y2 + 1, settings().GUI_Col_2_ABGR);
  char caption[kMenuLineSize];
  // Word 314 labels a GUI preview and word 98 a skin preview, each followed by word 316.
  std::snprintf(caption, sizeof caption, "%s %s", lang(m.kind == kPreviewGui ? 314 : 98), lang(316));
  menuText(caption, x1, h / 4 + 62);
}

void draw(const SkinMenu& m) {
  char text[kMenuLineSize];
  menuClear();
  menuText(lang(47), menuLeft(), menuTop());
  // The seven item lines are 16 pixels apart, starting one line below the title.
  for (int i = 1; i <= 7; ++i) {
    line(i, text, m);
    menuText(text, menuLeft(), menuTop() + 16 * i);
  }
  menuMark(menuLeft(), menuTop() + 16 * m.item);
  drawPreview(m);
  hint(m.item, text);
  menuFinish("", text);
}

// Records the kind shown and reloads the picture for that kind.
void preview(SkinMenu& m, int kind) {
  m.kind = kind;
  imageLoad(kind, nullptr, 0);
}

// OK on an item; true when the menu ends.
bool okOn(SkinMenu& m) {
  SettingsRecord* s = &settings();
  switch (m.item) {
    case 1:
      // Browse mode 3 chooses the skin file; the preview then shows the new pick.
      browseInto(s->SKIN_FILE, 3);
      preview(m, kPreviewSkin);
      break;
    case 2:
      // Applying the skin stores the previewed brightness in the settings and records the path, so
      // leave() keeps it.
      uiState().skinChoice = 0;
      imageLoad(0, nullptr, 0);
      s->SKIN_Brightness = m.brightness;
      std::snprintf(m.appliedSkin, sizeof m.appliedSkin, "%s", s->SKIN_FILE);
      preview(m, kPreviewSkin);
      break;
    case 3:
      // The brightness only goes up to 100, and only while a preview picture is loaded.
      if (skinPreviewLoaded() && m.brightness < 100) ++m.brightness;
      break;
    case 4:
      browseInto(s->GUI_SKIN_FILE, 4);
      preview(m, kPreviewGui);
      break;
    case 5:
      std::snprintf(m.appliedGui, sizeof m.appliedGui, "%s", s->GUI_SKIN_FILE);
      preview(m, kPreviewGui);
      break;
    case 6: s->Show_Menu = !s->Show_Menu; break;
    case 7: return true;
    default: break;
  }
  return false;
}

// Cancel clears a file item's path and refreshes its preview, or lowers the brightness to no less
// than 0. Other items are ignored.
void cancelOn(SkinMenu& m) {
  SettingsRecord* s = &settings();
  switch (m.item) {
    case 1:
      s->SKIN_FILE[0] = '\0';
      preview(m, kPreviewSkin);
      break;
    case 3:
      if (skinPreviewLoaded() && m.brightness > 0) --m.brightness;
      break;
    case 4:
      s->GUI_SKIN_FILE[0] = '\0';
      preview(m, kPreviewGui);
      break;
    default: break;
  }
}

// Puts back the applied paths, undoing any unapplied browsing. It then sets the tint from the
// stored brightness, so a previewed brightness is lost unless item 2 applied it.
void leave(const SkinMenu& m) {
  std::snprintf(settings().SKIN_FILE, kSettingsPathSize, "%s", m.appliedSkin);
  std::snprintf(settings().GUI_SKIN_FILE, kSettingsPathSize, "%s", m.appliedGui);
  tintFromBrightness(settings().SKIN_Brightness);
}

}  // namespace

// The menu state is seeded from the settings before the first preview. None and Square report
// Unchanged. Triangle leaves through leave() just like item 7.
void skinSettingsMenu() {
  SkinMenu m;
  m.brightness = settings().SKIN_Brightness;
  std::snprintf(m.appliedSkin, sizeof m.appliedSkin, "%s", settings().SKIN_FILE);
  std::snprintf(m.appliedGui, sizeof m.appliedGui, "%s", settings().GUI_SKIN_FILE);
  preview(m, kPreviewSkin);
  runMenuLoop([&] { draw(m); }, [&](MenuKey key) {
    switch (key) {
      case MenuKey::None: case MenuKey::Square: return MenuPass::Unchanged;
      case MenuKey::Up: case MenuKey::Down: case MenuKey::Left: case MenuKey::Right:
        m.item = skinMenuMove(m.item, key);
        break;
      case MenuKey::Ok:
        if (okOn(m)) {
          leave(m);
          return MenuPass::Leave;
        }
        break;
      case MenuKey::Cancel: cancelOn(m); break;
      case MenuKey::Triangle:
        leave(m);
        return MenuPass::Leave;
    }
    return MenuPass::Changed;
  });
}
