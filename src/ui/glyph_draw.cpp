// One glyph as vertical runs of set pixels, each run one 1-pixel-wide rectangle.
#include "assets/font_builtin.h"
#include "core/settings.h"
#include "platform/gs.h"
#include "ui/glyph_paint.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

const uint8_t* glyphRows(int index) {
  // An index out of range is shown as the '_' glyph; indices from 256 up come from the built-in
  // icon glyphs, offset by kIconGlyphBase.
  if (index < 0 || index >= kGlyphCount) index = '_';
  if (index < 256) return uiState().currentFont[index];
  return builtinIconGlyph(index - kIconGlyphBase);
}

void glyphDraw(int index, int x, int y, GsColor colour) {
  if (index < 0 || index >= kGlyphCount) index = '_';
  gsNoteGlyph(x, y, colour, index);
  glyphPaint(index, x, y, colour);
}

void glyphPaint(int index, int x, int y, GsColor colour) {
  screen().drewOutline = 1;
  // Without interlace, y is rounded down to an even row.
  if (!settings().Screen_Interlace) y &= ~1;
  const uint8_t* rows = glyphRows(index);
  for (int column = 0; column < 8; ++column) {
    // Bit 0x80 of a row byte is the glyph's leftmost column.
    uint8_t bit = uint8_t(0x80 >> column);
    int r = 0;
    while (r < 16) {
      if (!(rows[r] & bit)) {
        ++r;
        continue;
      }
      int r1 = r;
      while (r < 16 && (rows[r] & bit)) ++r;
      // A run over rows r1..r-1 becomes one rectangle drawn one pixel higher; rows 3 to 5 give y+2
      // to y+5.
      gsPrimSprite(screen().gs, float(x + column), float(y + r1 - 1), float(x + column + 1), float(y + r - 1), 1,
                   colour);
    }
  }
}
