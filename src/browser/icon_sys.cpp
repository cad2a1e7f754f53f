// "icon.sys": the save's title in full-width Shift-JIS, its background and
// lights, and the names of its icon files.
#include <bit>
#include <initializer_list>
#include <cstring>

#include "browser/icon_files.h"

namespace {

// Full-width forms of ' ' to '/', ':' to '@', '[' to '`' and '{' to '~'.
constexpr uint16_t kPunctuation[] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166,  //  !"#$%&'
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,  // ()*+,-./
};
constexpr uint16_t kColonToAt[] = {0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197};  // :;<=>?@
constexpr uint16_t kBracketToGrave[] = {0x816D, 0x815F, 0x816E, 0x814F, 0x8151, 0x814D};      // [\]^_`
constexpr uint16_t kBraceToTilde[] = {0x816F, 0x8162, 0x8170, 0x8160};                        // {|}~
// kUnknown is the same code as the '?' entry of kColonToAt.
constexpr uint16_t kUnknown = 0x8148;

// Stores little-endian: low byte first, and for 32 bits the low half first.
void put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

// Writes each float's bit pattern as 32 bits, one after another, 4 bytes apart.
void putFloats(uint8_t* p, std::initializer_list<float> values) {
  for (float f : values) {
    put32(p, std::bit_cast<uint32_t>(f));
    p += 4;
  }
}

}  // namespace

// Each range maps by its own base or table, indexed from its first character, so 'C' gives 0x8260
// + 2 = 0x8262. Control bytes, bytes of 0x80 and above, and all others outside the seven ranges
// give kUnknown.
uint16_t fullWidthCode(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return uint16_t(0x8260 + (c - 'A'));
  if (c >= 'a' && c <= 'z') return uint16_t(0x8281 + (c - 'a'));
  if (c >= '0' && c <= '9') return uint16_t(0x824F + (c - '0'));
  if (c >= ' ' && c <= '/') return kPunctuation[c - ' '];
  if (c >= ':' && c <= '@') return kColonToAt[c - ':'];
  if (c >= '[' && c <= '`') return kBracketToGrave[c - '['];
  if (c >= '{' && c <= '~') return kBraceToTilde[c - '{'];
  return kUnknown;
}

// The field is cleared first, so the terminator and any unused tail are zero. "Hi" fills 4 bytes;
// a longer text is cut at 33 characters (66 bytes), leaving the last 2 bytes zero.
int asciiToSjis(uint8_t* out, const char* text) {
  std::memset(out, 0, kIconTitleField);
  int n = 0;
  for (int i = 0; i < kIconTitleChars && text[i] != '\0'; ++i) {
    const uint16_t code = fullWidthCode(static_cast<unsigned char>(text[i]));
    out[n++] = uint8_t(code >> 8);
    out[n++] = uint8_t(code);
  }
  return n;
}

// Only the first 33 characters count. The search runs from index 15 down to 1, so a space at index
// 0 never breaks. A 20-character title with spaces at indexes 4 and 9 breaks after index 9: 10
// characters, offset 20.
int iconTitleBreak(const char* text) {
  const int length = int(strnlen(text, kIconTitleChars));
  if (length <= kIconTitleLineChars) return 2 * kIconTitleLineChars;
  int chars = kIconTitleLineChars;
  for (int i = kIconTitleLineChars - 1; i >= 1; --i) {
    if (text[i] == ' ') {
      chars = i + 1;
      break;
    }
  }
  return 2 * chars;
}

void buildIconSys(const char* title, const char* iconName, uint8_t out[kIconSysSize]) {
  // Zeroing the whole buffer leaves every field not written below at zero, including the
  // background colours.
  std::memset(out, 0, kIconSysSize);
  std::memcpy(out, "PS2D", 4);
  put16(out + 0x06, uint32_t(iconTitleBreak(title)));
  put32(out + 0x0C, 64);  // background transparency
  // 0x10: the four corner colours of the background stay zero.
  putFloats(out + 0x50, {0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 0.4f, -0.1f, 0.0f, -0.5f, -0.5f, 0.5f, 0.0f});
  putFloats(out + 0x80, {0.5f, 0.5f, 0.5f, 0.0f, 0.7f, 0.7f, 0.7f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f});
  putFloats(out + 0xB0, {1.0f, 1.0f, 1.0f, 0.0f});
  asciiToSjis(out + kIconTitleOffset, title);
  // The three fields start 64 bytes apart, and copying at most 63 bytes keeps each field's last
  // byte zero from the memset, so a long name stays terminated.
  for (int field : {0x104, 0x144, 0x184}) std::strncpy(reinterpret_cast<char*>(out + field), iconName, 63);
}

int writeIconSys(const char* title, const char* iconName, const char* path) {
  uint8_t bytes[kIconSysSize];
  buildIconSys(title, iconName, bytes);
  return writeIconFile(path, bytes, kIconSysSize);
}
