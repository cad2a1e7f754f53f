// The keyboard driver's built-in key maps and the bytes a key press sends.
#include <cstring>

#include "platform/host/input/keyboard_host.h"

namespace {

// Every slot starts at zero, which keyBytes treats as "no byte", so only the usages set below
// produce anything.
KeyMap makeDefaultMap() {
  KeyMap m;
  std::memset(&m, 0, sizeof m);
  for (int i = 0; i < 26; ++i) {  // usages 4..29: a..z
    m.normal[4 + i] = uint8_t('a' + i);
    m.shift[4 + i] = uint8_t('A' + i);
    m.caps[4 + i] = 1;
    // With Ctrl, a..z give 1..26; for example usage 4 ('a') gives 1.
    m.ctrl[4 + i] = uint8_t(1 + i);
  }
  const char* digits = "1234567890";
  const char* shifted = "!@#$%^&*()";
  for (int i = 0; i < 10; ++i) {  // usages 30..39
    m.normal[30 + i] = uint8_t(digits[i]);
    m.shift[30 + i] = uint8_t(shifted[i]);
  }
  struct Pair {
    int usage;
    char plain, withShift;
  };
  const Pair punctuation[] = {{44, ' ', ' '},  {45, '-', '_'}, {46, '=', '+'}, {47, '[', '{'},
                              {48, ']', '}'},  {49, '\\', '|'}, {50, '#', '~'}, {51, ';', ':'},
                              {52, '\'', '"'}, {53, '`', '~'}, {54, ',', '<'}, {55, '.', '>'},
                              {56, '/', '?'}};
  for (const Pair& p : punctuation) {
    m.normal[p.usage] = uint8_t(p.plain);
    m.shift[p.usage] = uint8_t(p.withShift);
  }
  m.normal[40] = m.shift[40] = 10;  // Enter
  m.normal[42] = m.shift[42] = 7;   // Backspace
  m.normal[43] = m.shift[43] = 9;   // Tab
  m.normal[88] = m.shift[88] = 10;  // keypad Enter
  const char* keypad = "/*-+";      // usages 84..87
  for (int i = 0; i < 4; ++i) m.normal[84 + i] = m.shift[84 + i] = uint8_t(keypad[i]);
  const char* keypadDigits = "1234567890.";  // usages 89..99
  for (int i = 0; i < 11; ++i) m.normal[89 + i] = m.shift[89 + i] = uint8_t(keypadDigits[i]);
  // F1..F12 (usages 58..69) get special codes 1..12, so usage 62 sends 0x1B then 5.
  for (int f = 0; f < 12; ++f) m.special[58 + f] = uint8_t(1 + f);  // F1..F12
  m.special[41] = 27;  // Escape
  m.special[73] = 35;  // Insert
  m.special[74] = 36;  // Home
  m.special[75] = 37;  // Page Up
  m.special[76] = 38;  // Delete
  m.special[77] = 39;  // End
  m.special[78] = 40;  // Page Down
  m.special[79] = 41;  // Right
  m.special[80] = 42;  // Left
  m.special[81] = 43;  // Down
  m.special[82] = 44;  // Up
  return m;
}

}  // namespace

const KeyMap& defaultKeyMap() {
  // Built on the first call and shared by every later caller.
  static const KeyMap map = makeDefaultMap();
  return map;
}

// Ctrl is tried first, then Alt, then the special table, then Shift and Caps. Ctrl or Alt on a
// usage with no entry in that table gives nothing rather than falling back to the plain byte, and
// a usage outside 1..255 also gives nothing.
std::vector<uint8_t> keyBytes(const KeyMap& map, int usage, KeyMods mods) {
  if (usage <= 0 || usage > 255) return {};
  if (mods.ctrl) return map.ctrl[usage] ? std::vector<uint8_t>{map.ctrl[usage]} : std::vector<uint8_t>{};
  if (mods.alt) return map.alt[usage] ? std::vector<uint8_t>{map.alt[usage]} : std::vector<uint8_t>{};
  if (map.special[usage]) return {0x1B, map.special[usage]};
  // Caps flips Shift only where the caps table holds 1. Caps plus Shift on usage 4 gives 'a'; Caps
  // alone on usage 30 gives '1'.
  bool shifted = mods.shift != (mods.caps && map.caps[usage]);
  uint8_t c = shifted ? map.shift[usage] : map.normal[usage];
  if (!c) return {};
  return {c};
}
