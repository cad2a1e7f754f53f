// The built-in 8 x 16 glyphs: one byte a row from the top, bit 7 the leftmost pixel.
#pragma once
#include <cstdint>

// Codes 0-255 in ISO 8859-1 order (bars for the control codes, a box for 127).
extern const uint8_t kBuiltinFont[256][16];

// Icon halves, glyph indexes 256-291: icon k is the pair 256 + 2k (left) and
// 257 + 2k (right).
constexpr int kIconGlyphBase = 256;
constexpr int kIconGlyphCount = 36;
// The 16 rows of icon half `half` (0-35, glyph 256 + half); null outside that range.
const uint8_t* builtinIconGlyph(int half);
