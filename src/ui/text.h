// Text: the 8 x 16 font, the icon escapes and the Shift-JIS save titles.
//
// A string may call up a pad or arrow icon with the escape byte 0xFF followed
// by one of "0" to "=" (icons 0-13, 16 pixels wide).
#pragma once
#include <cstdint>

#include "platform/gs.h"

constexpr char kIconEscape = '\xff';
constexpr int kGlyphCount = 292;          // font 0-255, icon halves 256-291
constexpr int kSelectArrowGlyph = 267;    // the right-pointing small triangle
constexpr int kTextCursorGlyph = 272;     // the tall vertical bar

// The current font, currentFont in the user interface's part of the program's
// state: 256 glyphs of 16 rows, bit 7 the leftmost pixel.

// Draws (draw 1) or only measures (draw 0) text at (x, y); returns the x after
// the last character. widthLimit <= 0 means the screen width - 32; longer
// strings are laid out narrower (advance down to 5). The walk ends once x
// passes the screen width - 24.
int textOut(const char* text, int x, int y, GsColor colour, int draw, int widthLimit = 0);
// Draws glyph 0-291 (other indexes draw "_") as one-pixel-wide vertical runs;
// glyph row r lands on screen row y + r - 1.
void glyphDraw(int index, int x, int y, GsColor colour);
// The 16 rows of glyph 0-291 (font glyphs from the current font).
const uint8_t* glyphRows(int index);

// Makes the font file at path the current font (1), or the built-in font when
// the path is empty, the file is missing or it is not an 8 x 16 FNT 2.0 font (0).
int fontLoad(const char* path);
