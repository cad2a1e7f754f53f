// Host side of the USB keyboard: the driver's key maps (six tables indexed by
// USB HID usage code), the bytes waiting to be read, and the "usbkbd" device.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/input/pad_keys.h"

struct KeyMap {
  uint8_t normal[256];
  uint8_t shift[256];
  uint8_t caps[256];     // 1 where Caps Lock acts as Shift
  uint8_t special[256];  // sent as 0x1B followed by the code
  uint8_t ctrl[256];
  uint8_t alt[256];
};

struct KeyMods {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool caps = false;
};

// The driver's built-in tables (a US layout).
const KeyMap& defaultKeyMap();
// The tables in force (built-in until a key map is set through the device).
const KeyMap& hostKeyMap();
// The bytes the driver delivers for one key press.
std::vector<uint8_t> keyBytes(const KeyMap& map, int usage, KeyMods mods);
// A named key of the script ("Enter", "F5", "Ctrl+X", "a" ...): its usage code
// and modifiers; nothing when the name is unknown.
struct NamedKey {
  int usage = 0;
  KeyMods mods;
  int literal = -1;  // a single character typed as it is
};
std::optional<NamedKey> parseKeyName(std::string_view name);
std::vector<uint8_t> namedKeyBytes(const NamedKey& key);

// A key pressed on the desktop keyboard.
void hostKeyboardKeyDown(int usage, KeyMods mods);
// Bytes of keys pressed on the desktop keyboard: they wait until the program reads them.
void hostKeyboardTypeAhead(const std::vector<uint8_t>& bytes);
// Starts the driver: registers the device "usbkbd" (driver PS2KBD).
int hostKeyboardDriverStart();

// The keyboard's part of the host's state.
struct KeyboardState {
  KeyMap map = defaultKeyMap();
  std::deque<uint8_t> waiting;  // bytes from the desktop keyboard
  bool started = false;
  std::vector<KbdPadBinding> padKeys = defaultPadKeys();  // which key stands for which pad button
};
