// The two files by which a save folder describes itself: "icon.sys" (title,
// background, lights and icon file names) and "icon.icn" (a flat square whose
// 128 x 128 texture shows up to four lines of text in the built-in font).
#pragma once
#include <cstdint>
#include <vector>

constexpr int kIconSysSize = 964;
constexpr int kIconTitleOffset = 0xC0;
constexpr int kIconTitleField = 68;     // 33 two-byte characters and a two-byte zero
constexpr int kIconTitleChars = 33;
constexpr int kIconTitleLineChars = 16;  // characters on the first line of a save's title
constexpr int kIconTextureSide = 128;
constexpr int kIconTexels = kIconTextureSide * kIconTextureSide;
constexpr uint16_t kIconLit = 0xFFFF;

// The full-width Shift-JIS code of an ASCII byte: letters, digits, space and
// punctuation to their JIS X 0208 forms ('"' and '\'' to the closing quotation
// marks); any other byte becomes the full-width question mark.
uint16_t fullWidthCode(unsigned char c);

// Converts text to full-width Shift-JIS, two bytes a character (high byte
// first), at most kIconTitleChars characters, then a two-byte zero. out holds
// kIconTitleField bytes. Returns the number of bytes before the terminator.
int asciiToSjis(uint8_t* out, const char* text);

// Byte offset in the converted title where its second line starts: a title of
// up to 16 characters keeps the whole first line (offset 32); a longer one
// breaks after the last space among its first 16 characters, or after the 16th.
int iconTitleBreak(const char* text);

// The 964 bytes of "icon.sys" for title, with iconName in the three icon fields.
void buildIconSys(const char* title, const char* iconName, uint8_t out[kIconSysSize]);

// Writes "icon.sys" at path (a device path). 0, or -1 when the file cannot be
// created or written whole (a partly written file is removed).
int writeIconSys(const char* title, const char* iconName, const char* path);

// The icon's texture: texel (x, y) at y * 128 + x.
using IconTexture = std::vector<uint16_t>;

// Overwrites the 16 x 32-texel cell at (x, y) with glyph (built-in font and
// icon table; glyphs 282 and above draw as '_'), each glyph pixel 2 x 2 texels.
void drawIconGlyph(IconTexture& texture, int glyph, int x, int y);

// Lays text out in cells of 16 x 32 from (x0, y0): eight cells a line, four
// lines; tab moves half a cell, carriage return starts a new line, vertical
// tab moves half a line down, "\xff" and a digit draw a pad icon. Returns the
// widest x reached.
int drawIconText(IconTexture& texture, const char* text, int x0, int y0);

// Replaces the texture by its run-length pairs (count, texel) and returns
// their size in bytes.
int packIconTexture(IconTexture& texture);

// The whole "icon.icn" for the icon text.
std::vector<uint8_t> buildIconModel(const char* text);

// Writes "icon.icn" at path (a device path). 0, or -1 as writeIconSys.
int writeIconModel(const char* text, const char* path);

// Writes size bytes at path whole; a file left short is removed. 0 or -1.
int writeIconFile(const char* path, const uint8_t* bytes, int size);
