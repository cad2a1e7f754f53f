// Shift-JIS save titles: an optional 8 x 8 kanji font drawn double height, and
// ASCII look-alikes while no kanji font is loaded.
#pragma once
#include <cstdint>

#include "platform/gs.h"

constexpr int kKanjiFontSize = 55016;  // 6877 glyphs of 8 bytes, JIS X 0208 order without the gaps
constexpr int kKanjiGlyphs = kKanjiFontSize / 8;

// The loaded kanji font (kKanjiFontSize bytes) is kanjiFont in the user
// interface's part of the program's state, null while none is loaded. The
// browser's view screen loads it on demand.

// The kanji-font glyph number of a two-byte code (lead * 256 + trail), or -1
// when the code has no glyph.
int sjisGlyphNumber(unsigned code);

// As textOut for a Shift-JIS string (no width limit, no escapes).
int sjisTextOut(const char* text, int x, int y, GsColor colour, int draw);
// Draws the kanji-font glyph at byte offset `offset`, 8 wide and 16 high.
void sjisGlyphDraw(int offset, int x, int y, GsColor colour);
