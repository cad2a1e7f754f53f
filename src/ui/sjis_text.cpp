// Shift-JIS strings: save titles in the browser.
#include "platform/gs.h"
#include "ui/glyph_paint.h"
#include "ui/screen.h"
#include "ui/sjis.h"

namespace {

// Codes shown as pad icons, and the icon each shows.
struct IconCode {
  unsigned code;
  int icon;
};
constexpr IconCode kIconCodes[] = {{0x817E, 1}, {0x819B, 0}, {0x81A0, 2}, {0x81A1, 4}, {0x81A2, 3}};

int iconOf(unsigned code) {
  for (const IconCode& ic : kIconCodes)
    if (ic.code == code) return ic.icon;
  return -1;
}

unsigned char lookAlike81(unsigned char trail) {
  switch (trail) {
    case 0x40: return ' ';
    case 0x41: case 0x43: return ',';
    case 0x42: case 0x44: return '.';
    case 0x46: return ':';
    case 0x47: return ';';
    case 0x48: return '?';
    case 0x49: return '!';
    case 0x4C: return 0xB4;
    case 0x4D: return '`';
    case 0x4F: return '^';
    case 0x51: return '_';
    case 0x5A: return '0';
    case 0x5C: case 0x5D: return '-';
    case 0x65: case 0x66: return '\'';
    case 0x67: case 0x68: return '"';
    case 0x69: return '(';
    case 0x6A: return ')';
    case 0x6D: return '[';
    case 0x6E: return ']';
    case 0x6F: return '{';
    case 0x7B: return '+';
    case 0x7C: return '-';
    case 0x80: return '/';
    case 0x81: return '=';
    case 0x83: return '<';
    case 0x84: return '>';
    case 0x8B: case 0x8E: return 0xB0;
    case 0x90: return '$';
    case 0x93: return '%';
    case 0x94: return '#';
    case 0x95: return '&';
    case 0x96: return '*';
    case 0x97: return '@';
    case 0xC8: return '&';
    case 0xC9: return '|';
    case 0xCA: return '!';
    default: return 0;
  }
}

}  // namespace

unsigned char sjisLookAlikeByte(unsigned char lead, unsigned char trail) {
  if (lead == 0x82) {
    if (trail >= 0x4F && trail <= 0x58) return static_cast<unsigned char>('0' + trail - 0x4F);
    if (trail >= 0x60 && trail <= 0x79) return static_cast<unsigned char>('A' + trail - 0x60);
    if (trail >= 0x81 && trail <= 0x9A) return static_cast<unsigned char>('a' + trail - 0x81);
    return 0;
  }
  return lead == 0x81 ? lookAlike81(trail) : 0;
}

int sjisTextOut(const char* text, int x, int y, GsColor colour, int draw) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  int startX = x;
  int rightStop = screen.width - 24;
  int at = 0;
  while (bytes[at]) {
    unsigned char c = bytes[at];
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
      } else if (kanjiFont) {
        int number = sjisGlyphNumber(code);
        if (number >= 0) {
          if (draw) sjisGlyphDraw(number * 8, x, code <= 0x829A ? y + 1 : y, colour);
          x += 9;
        } else {
          if (draw) glyphPaint('_', x, y, colour);
          x += 8;
        }
      } else {
        unsigned char look = sjisLookAlikeByte(c, trail);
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
  if (draw && at > 0) gsNoteText(startX, y, colour, text, at);
  return x;
}
