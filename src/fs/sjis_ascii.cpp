/*
 * Maps two-byte Shift-JIS title characters to single bytes: full-width digits and letters by
 * range, a fixed set of symbols by table. sjisTitleToAscii puts '_' for any pair without a
 * look-alike.
 */
#include "fs/save_title.h"

char sjisLookAlike(unsigned char lead, unsigned char trail) {
  if (lead == 0x82) {
    // Full-width digits and letters run in unbroken order, so an offset is enough; for example,
    // trail 0x62 gives 'A' + 2 = 'C'.
    if (trail >= 0x4F && trail <= 0x58) return static_cast<char>('0' + trail - 0x4F);
    if (trail >= 0x60 && trail <= 0x79) return static_cast<char>('A' + trail - 0x60);
    if (trail >= 0x81 && trail <= 0x9A) return static_cast<char>('a' + trail - 0x81);
    return 0;
  }
  if (lead != 0x81) return 0;
  switch (trail) {
    case 0x40: return ' ';
    case 0x41: case 0x43: return ',';
    case 0x42: case 0x44: return '.';
    case 0x46: return ':';
    case 0x47: return ';';
    case 0x48: return '?';
    case 0x49: return '!';
    // This and 0xB0 below are the only results outside 0x00-0x7F.
    case 0x4C: return static_cast<char>(0xB4);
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
    case 0x8B: case 0x8E: return static_cast<char>(0xB0);
    case 0x90: return '$';
    case 0x93: return '%';
    case 0x94: return '#';
    case 0x95: case 0xC8: return '&';
    case 0x96: return '*';
    case 0x97: return '@';
    case 0xC9: return '|';
    case 0xCA: return '!';
    default: return 0;
  }
}

void sjisTitleToAscii(char* out, const char* title) {
  const auto* in = reinterpret_cast<const unsigned char*>(title);
  size_t o = 0;
  for (size_t i = 0; in[i] != '\0'; i++) {
    // Bytes below 0x80 pass unchanged; a high byte just before the NUL is copied as is, so nothing
    // past the end is read.
    if (in[i] < 0x80 || in[i + 1] == '\0') {
      out[o++] = static_cast<char>(in[i]);
      continue;
    }
    const char c = sjisLookAlike(in[i], in[i + 1]);
    out[o++] = c != 0 ? c : '_';
    // The trail byte is skipped, so each pair gives one output byte and out never grows past the
    // input's length.
    i++;
  }
  out[o] = '\0';
}
