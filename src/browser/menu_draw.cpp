#include "browser/menu_draw.h"

#include "core/settings.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

void drawMenuHint(const char* text) {
  fillBackdrop(settings().GUI_Col_1_ABGR, 0, screen().hintRow - 1, screen().width, screen().hintRow + 16);
  textOut(text, 16, screen().hintRow, settings().GUI_Col_3_ABGR, 1);
}
