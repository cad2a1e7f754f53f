/*
 * Draws and runs the editor's two popups, the command menu and the window list. Each one passes
 * popupChoice an item count, an enabled array, a starting selection and a lambda that redraws the
 * popup for a given selection, and returns popupChoice's result unchanged. editorMenuEnabled
 * decides from the active window which menu items can be chosen.
 */
#include "editor/editor_menu.h"

#include <algorithm>
#include <cstring>

#include "core/language.h"
#include "core/settings.h"
#include "editor/popup_choice.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// One text id per menu item, in the order of the EMENU_ indexes used by editorMenuEnabled.
constexpr int kMenuTexts[kEditorMenuItems] = {240, 241, 242, 243, 244, 245, 77};
constexpr int kMenuTop = 64;
constexpr int kMenuBottom = 192;
constexpr int kListTop = 200;
constexpr int kListBottom = 379;

// The width comes from the longest label, at 8 pixels per character plus one character; a longest
// label of 10 gives width 88 and left = right - 112. The box is anchored 35 pixels from the right
// edge.
void drawMenu(const bool enabled[], int selection) {
  int longest = 0;
  for (int id : kMenuTexts) longest = std::max(longest, int(std::strlen(lang(id))));
  const int width = 8 * (longest + 1);
  const int right = screen().width - 35;
  const int left = right - width - 24;
  fillPopup(settings().GUI_Col_1_ABGR, left, kMenuTop, right, kMenuBottom);
  outlineBox(left, kMenuTop, right, kMenuBottom, settings().GUI_Col_2_ABGR);
  const int x = right - width - 8;
  for (int k = 0; k < kEditorMenuItems; ++k)
    textOut(lang(kMenuTexts[k]), x, 72 + 16 * k, enabled[k] ? settings().GUI_Col_4_ABGR : settings().GUI_Col_2_ABGR, 1);
  // A selection of kEditorMenuItems or more draws no arrow.
  if (selection < kEditorMenuItems) glyphDraw(kSelectArrowGlyph, x - 8, 72 + 16 * selection, settings().GUI_Col_4_ABGR);
}

// A free window and an untitled one each show a fixed language text; otherwise the window's file
// name is shown.
const char* windowLabel(const EditorWindow& w) {
  if (!w.inUse) return lang(246);
  return w.untitled ? lang(247) : w.name;
}

void drawWindowList(const Editor& ed, int selection) {
  const int left = screen().width - 350;
  const int right = screen().width - 35;
  fillPopup(settings().GUI_Col_1_ABGR, left, kListTop, right, kListBottom);
  outlineBox(left, kListTop, right, kListBottom, settings().GUI_Col_2_ABGR);
  for (int k = 0; k < kEditorWindows; ++k) {
    const GsColor colour = k == selection ? settings().GUI_Col_3_ABGR : settings().GUI_Col_4_ABGR;
    textOut(windowLabel(ed.windows[k]), left + 16, 208 + 16 * k, colour, 1, right - left - 24);
  }
  glyphDraw(kSelectArrowGlyph, left + 8, 208 + 16 * selection, settings().GUI_Col_4_ABGR);
}

}  // namespace

// Every item starts enabled. Close and Save As need a window in use, Save also needs the window to
// have a file name, and Windows needs at least one window in use.
void editorMenuEnabled(const Editor& ed, bool enabled[kEditorMenuItems]) {
  const EditorWindow& w = activeWindow(ed);
  for (int k = 0; k < kEditorMenuItems; ++k) enabled[k] = true;
  enabled[EMENU_CLOSE] = enabled[EMENU_SAVE_AS] = w.inUse != 0;
  enabled[EMENU_SAVE] = w.inUse && !w.untitled;
  enabled[EMENU_WINDOWS] = windowsInUse(ed) > 0;
}

int editorMenu(const Editor& ed) {
  bool enabled[kEditorMenuItems];
  editorMenuEnabled(ed, enabled);
  // The first enabled item is the starting selection. If none is enabled, find returns the end and
  // first becomes kEditorMenuItems, for which drawMenu draws no arrow.
  const int first = int(std::find(enabled, enabled + kEditorMenuItems, true) - enabled);
  return popupChoice(kEditorMenuItems, enabled, first, [&](int selection) { drawMenu(enabled, selection); });
}

int windowList(const Editor& ed) {
  bool enabled[kEditorWindows];
  std::fill(enabled, enabled + kEditorWindows, true);
  // Every window can be chosen, free ones too, and the list opens on the active window.
  return popupChoice(kEditorWindows, enabled, ed.active, [&](int selection) { drawWindowList(ed, selection); });
}
