// Glyph numbers of the kanji font and the drawing of one kanji glyph.
#include "core/settings.h"
#include "platform/gs.h"
#include "ui/screen.h"
#include "ui/sjis.h"
#include "ui/ui_state.h"

namespace {

// A run of unassigned EUC cells that the kanji font leaves out: a code inside one has no glyph,
// and every glyph after one is numbered count lower.
struct Gap {
  unsigned start;  // EUC code of the first unassigned cell
  int count;
};

constexpr Gap kGaps[] = {
    {0xA2AF, 11}, {0xA2C2, 8}, {0xA2D1, 11}, {0xA2EB, 7}, {0xA2FA, 4},  {0xA3A1, 15},
    {0xA3BA, 7},  {0xA3DB, 6}, {0xA3FB, 4},  {0xA4F4, 11}, {0xA5F7, 8}, {0xA6B9, 8},
    {0xA6D9, 38}, {0xA7C2, 15}, {0xA7F2, 13}, {0xA8C1, 720}, {0xCFD4, 43}, {0xF4A5, 1030},
};

}  // namespace

int sjisGlyphNumber(unsigned code) {
  // Shift-JIS lead bytes from 0xE0 continue the 0x81-0x9F range, so they are moved down to follow
  // it directly (0xE0 becomes 0xA0).
  if (code > 0xDFFF) code -= 0x4000;
  unsigned lead = code >> 8, trail = code & 0xFF;
  // Each lead byte covers two JIS rows of 256, hence 512 per lead. The & 0xFFFF masks keep the
  // arithmetic in 16 bits, so the subtractions below wrap the way the conversion needs.
  unsigned n = ((lead - 0x81) * 512 + trail) & 0xFFFF;
  // Trail bytes skip 0x7F, so trails from 0x80 are moved down one to close that hole.
  if ((n & 0xFF) >= 0x80) n = (n - 1) & 0xFFFF;
  // A trail below 0x9E is in the first row of the pair. A higher trail is in the second row: the +
  // 0x62 carries into the high byte.
  n = (n & 0xFF) < 0x9E ? (n - 0x40) & 0xFFFF : (n + 0x62) & 0xFFFF;
  // Trace for 0x8140: n = 0x40, then 0, and m = (0 - 0x5E5F) & 0xFFFF = 0xA1A1. Trace for 0x889F:
  // n = 0xE9F, then 0xE9E, then 0xF00, so m = 0xB0A1.
  unsigned m = (n - 0x5E5F) & 0xFFFF;  // the EUC form of the JIS code
  // EUC rows and cells each run over 94 values, and the constant makes 0xA1A1 glyph 0. For 0xB0A1
  // this gives 176 * 94 + 161 - 15295 = 1410.
  int number = int(m >> 8) * 94 + int(m & 0xFF) - 15295;
  // Every gap wholly below m lowers the number by its count. For 0xB0A1 the 16 gaps below it total
  // 886, so 0x889F is glyph 524.
  for (const Gap& gap : kGaps) {
    if (m >= gap.start && m <= gap.start + unsigned(gap.count) - 1) return -1;
    if (m > gap.start + unsigned(gap.count) - 1) number -= gap.count;
  }
  // Also rejects codes whose arithmetic wrapped outside the font. The last allowed number is
  // kKanjiGlyphs - 1, so a full 8 bytes can be read.
  if (number < 0 || number * 8 > kKanjiFontSize - 8) return -1;
  return number;
}

void sjisGlyphDraw(int offset, int x, int y, GsColor colour) {
  // Set before the checks, so it is set even when nothing is drawn.
  screen().drewOutline = 1;
  // Without interlace, y is made even.
  if (!settings().Screen_Interlace) y &= ~1;
  if (!uiState().kanjiFont || offset < 0 || offset > kKanjiFontSize - 8) return;
  for (int i = 0; i < 8; ++i) {
    uint8_t row = uiState().kanjiFont[offset + i];
    // Each set bit becomes a 1 x 2 sprite. Row i covers screen rows y - 2 + 2i to y + 2i, so the
    // glyph spans y - 2 to y + 14.
    for (int j = 0; j < 8; ++j)
      if (row & (0x80 >> j))
        gsPrimSprite(screen().gs, float(x + j), float(y - 2 + 2 * i), float(x + j + 1), float(y + 2 * i), 1, colour);
  }
}
