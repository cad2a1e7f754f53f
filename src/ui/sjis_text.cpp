// Shift-JIS strings: save titles in the browser.
#include "fs/save_title.h"
#include "platform/gs.h"
#include "ui/glyph_paint.h"
#include "ui/screen.h"
#include "ui/sjis.h"
#include "ui/ui_state.h"

namespace {

// Codes shown as pad icons, and the icon each shows.
struct IconCode {
  unsigned code;
  int icon;
};
// Icon i is painted as the two glyph halves 256 + 2i and 257 + 2i, as in textOut's escapes.
constexpr IconCode kIconCodes[] = {{0x817E, 1}, {0x819B, 0}, {0x81A0, 2}, {0x81A1, 4}, {0x81A2, 3}};

// Returns -1 when the code is not one of the icon codes.
int iconOf(unsigned code) {
  for (const IconCode& ic : kIconCodes)
    if (ic.code == code) return ic.icon;
  return -1;
}

}  // namespace

// Draws, or with draw 0 only measures. Each byte with bit 7 set takes the next byte as its trail.
// Returns the x after the last character.
int sjisTextOut(const char* text, int x, int y, GsColor colour, int draw) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  int startX = x;
  // The walk stops only after the character that crossed this stop, so that character can extend
  // past it.
  int rightStop = screen().width - 24;
  int at = 0;
  while (bytes[at]) {
    unsigned char c = bytes[at];
    // A lead byte at the very end of the string has no trail, so it is painted as a single font
    // glyph.
    if ((c & 0x80) && bytes[at + 1]) {
      unsigned char trail = bytes[at + 1];
      unsigned code = unsigned(c) << 8 | trail;
      at += 2;
      int icon = iconOf(code);
      if (icon >= 0) {
        if (draw) {
          glyphPaint(256 + 2 * icon, x, y, colour);
          glyphPaint(257 + 2 * icon, x + 8, y, colour);
        }
        x += 16;
      } else if (uiState().kanjiFont) {
        int number = sjisGlyphNumber(code);
        if (number >= 0) {
          // Codes up to 0x829A are drawn one row lower than the rest.
          if (draw) sjisGlyphDraw(number * 8, x, code <= 0x829A ? y + 1 : y, colour);
          // Kanji advance 9 pixels, one more than their 8-pixel width. Codes with no glyph take 8,
          // like "_".
          x += 9;
        } else {
          if (draw) glyphPaint('_', x, y, colour);
          x += 8;
        }
      } else {
        // While no kanji font is loaded, sjisLookAlike's character stands in for the code. A zero
        // result shows "_".
        unsigned char look = static_cast<unsigned char>(sjisLookAlike(c, trail));
        if (draw) glyphPaint(look ? look : '_', x, y, colour);
        x += 8;
      }
    } else {
      if (draw) glyphPaint(c, x, y, colour);
      x += 8;
      ++at;
    }
    if (x > rightStop) break;
  }
  // at counts only the bytes walked, so the noted text stops where the walk stopped.
  if (draw && at > 0) gsNoteText(startX, y, colour, text, at);
  return x;
}
