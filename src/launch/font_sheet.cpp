// The font sheet: the 256 glyphs of the current font in a labelled grid, and
// beside it the icon table that the "\xff" escapes and the browser draw from.
#include <initializer_list>

#include "assets/font_builtin.h"
#include "core/settings.h"
#include "launch/info_frame.h"
#include "launch/info_screens.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr int kGridCells = 17;
constexpr int kLine = 2;  // thickness of the grid lines
constexpr char kIconEscapes[] = "0123456789:;<=";  // icons 0-13; 14-17 have none

void drawGlyphGrid(int left, int top) {
  const GsColor text = settings().GUI_Col_4_ABGR;
  fillSolid(settings().GUI_Col_1_ABGR, left, top, left + kSheetWidth - 1, top + kSheetHeight - 1);
  const GsColor lines = settings().GUI_Col_2_ABGR;
  for (int k = 0; k <= kGridCells; ++k)
    fillSolid(lines, left + kSheetCellWidth * k, top, left + kSheetCellWidth * k + kLine, top + kSheetHeight - 1);
  for (int r = 0; r <= kGridCells; ++r) {
    const int y = top + kSheetCellHeight * r;
    fillSolid(lines, left, y, left + kSheetWidth - 1, y + kLine);
  }
  glyphDraw('\\', left + 4, top + 5, text);
  for (int k = 0; k < 16; ++k) glyphDraw(kHex[k], left + 4 + kSheetCellWidth * (k + 1), top + 5, text);
  for (int r = 1; r <= 16; ++r) {
    const int y = top + 5 + kSheetCellHeight * r;
    glyphDraw(kHex[r - 1], left + 4, y, text);
    for (int k = 0; k < 16; ++k) glyphDraw((r - 1) * 16 + k, left + 4 + kSheetCellWidth * (k + 1), y, text);
  }
}

// Two columns of nine icons, each a label cell (the escape character that
// calls the icon up) and a cell with the icon's two halves side by side.
void drawIconTable(int left, int top) {
  const GsColor text = settings().GUI_Col_4_ABGR;
  const GsColor lines = settings().GUI_Col_2_ABGR;
  const int group = kSheetCellWidth + kIconTableIconCell;
  const int width = 2 * group + kLine;
  const int height = kIconTableRows * kSheetCellHeight + kLine;
  fillSolid(settings().GUI_Col_1_ABGR, left, top, left + width, top + height);
  for (int x : {left, left + kSheetCellWidth, left + group, left + group + kSheetCellWidth, left + 2 * group})
    fillSolid(lines, x, top, x + kLine, top + height);
  for (int r = 0; r <= kIconTableRows; ++r) {
    const int y = top + kSheetCellHeight * r;
    fillSolid(lines, left, y, left + width, y + kLine);
  }
  for (int icon = 0; icon < kIconGlyphCount / 2; ++icon) {
    const int x = left + group * (icon / kIconTableRows);
    const int y = top + 5 + kSheetCellHeight * (icon % kIconTableRows);
    if (icon < int(sizeof kIconEscapes) - 1) glyphDraw(kIconEscapes[icon], x + 4, y, text);
    glyphDraw(kIconGlyphBase + 2 * icon, x + kSheetCellWidth + 4, y, text);
    glyphDraw(kIconGlyphBase + 2 * icon + 1, x + kSheetCellWidth + 12, y, text);
  }
}

void drawSheet(int presses) {
  const FontSheetBox box = fontSheetBox(screen().width, screen().height);
  const int top = box.top + (presses > 0 ? 1 : 0);  // the first press shows it one line lower
  drawGlyphGrid(box.left, top);
  drawIconTable(box.left + kSheetWidth + kIconTableGap, top);
}

}  // namespace

FontSheetBox fontSheetBox(int screenWidth, int screenHeight) {
  return {((screenWidth - kSheetWidth) / 2) & ~1, ((screenHeight - kSheetHeight) / 2) & ~1};
}

void showFontSheet() { runInfoScreen(drawSheet, 2); }
