// The pieces every settings menu draws and reads with.
#include "menus/menu_frame.h"

#include <cstdio>
#include <cstring>

#include "browser/browser.h"
#include "core/language.h"
#include "core/settings.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

// Tested in a fixed priority: the four directions, then OK, Cancel, Square and Triangle. When
// several bits are set, only the first match counts, so Up together with OK reads as Up. Swapping
// exchanges which of circle and cross means OK.
MenuKey menuKeyOf(uint32_t pressed, int swapped) {
  const uint32_t ok = swapped ? PAD_CROSS : PAD_CIRCLE;
  const uint32_t cancel = swapped ? PAD_CIRCLE : PAD_CROSS;
  if (pressed & PAD_UP) return MenuKey::Up;
  if (pressed & PAD_DOWN) return MenuKey::Down;
  if (pressed & PAD_LEFT) return MenuKey::Left;
  if (pressed & PAD_RIGHT) return MenuKey::Right;
  if (pressed & ok) return MenuKey::Ok;
  if (pressed & cancel) return MenuKey::Cancel;
  if (pressed & PAD_SQUARE) return MenuKey::Square;
  if (pressed & PAD_TRIANGLE) return MenuKey::Triangle;
  return MenuKey::None;
}

MenuKey menuReadKey() {
  padWaitReady(0, 0);
  // A poll that reports no input gives None, which the menus treat as a pass with nothing to
  // redraw.
  if (!inputPoll()) return MenuKey::None;
  return menuKeyOf(uiState().pressedMask, uiState().swapKeys);
}

// changedBefore forces one extra draw after a changing pass. A change followed by an idle poll
// therefore draws twice and only then just presents the frame. Both flags start true, so the first
// frame is always drawn.
void runMenuLoop(const std::function<void()>& draw, const std::function<MenuPass(MenuKey)>& act) {
  bool changed = true, changedBefore = true;
  for (;;) {
    if (changed || changedBefore) draw();
    else screenPresent();
    changedBefore = changed;
    const MenuPass pass = act(menuReadKey());
    if (pass == MenuPass::Leave) return;
    changed = pass == MenuPass::Changed;
  }
}

const char* onOffText(int value) { return lang(value ? 104 : 105); }

// value must not be null: only its first byte is tested for emptiness.
const char* orWord(const char* value, int emptyWord) { return value[0] ? value : lang(emptyWord); }

namespace {

// Appends after the existing text, limited to what is left of kMenuLineSize, so out must already
// hold a terminated string.
void appendReturn(char* out) {
  const size_t n = std::strlen(out);
  std::snprintf(out + n, kMenuLineSize - n, " \xff" "3:%s", lang(60));
}

}  // namespace

void hintTwo(char* out, int okWord, int cancelWord, int swapped) {
  if (swapped)
    std::snprintf(out, kMenuLineSize, "\xff" "1:%s \xff" "0:%s", lang(okWord), lang(cancelWord));
  else
    std::snprintf(out, kMenuLineSize, "\xff" "0:%s \xff" "1:%s", lang(okWord), lang(cancelWord));
  appendReturn(out);
}

void hintOne(char* out, int okWord, int swapped) {
  std::snprintf(out, kMenuLineSize, swapped ? "\xff" "1:%s" : "\xff" "0:%s", lang(okWord));
  appendReturn(out);
}

int browseInto(char* field, int mode) {
  char picked[kBrowsePathSize];
  // Only a result of exactly 1 copies the pick; any other result leaves field unchanged. The copy
  // is cut to kSettingsPathSize bytes.
  if (browseFiles(picked, mode) != 1) return 0;
  std::snprintf(field, kSettingsPathSize, "%s", picked);
  return 1;
}

void anyCardPath(char* path) {
  if (std::strncmp(path, "mc0", 3) != 0 && std::strncmp(path, "mc1", 3) != 0) return;
  // Moves the tail, terminator included, one byte left over the digit, so "mc1:/APPS/X.ELF"
  // becomes "mc:/APPS/X.ELF". Paths starting with anything else are not touched.
  std::memmove(path + 2, path + 3, std::strlen(path + 3) + 1);
}

int menuLeft() { return kListLeft; }
int menuTop() { return kListTop; }

void menuClear() { screenClear(settings().GUI_Col_1_ABGR); }

void menuText(const char* text, int x, int y) { textOut(text, x, y, settings().GUI_Col_4_ABGR, 1); }

void menuMark(int x, int y) { glyphDraw(kSelectArrowGlyph, x, y, settings().GUI_Col_4_ABGR); }

void menuFinish(const char* title, const char* hint) {
  screenTemplate(title, hint);
  screenPresent();
}
