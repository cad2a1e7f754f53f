/*
 * Repaints the hint row: a backdrop strip in the first GUI colour, then the text in the third.
 */
#include "browser/menu_draw.h"

#include "core/settings.h"
#include "ui/hint_keys.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

void drawMenuHint(const char* text) {
  fillBackdrop(settings().GUI_Col_1_ABGR, 0, screen().hintRow - 1, screen().width, screen().hintRow + 16);
  hintOut(text, 16, settings().GUI_Col_3_ABGR);
}
