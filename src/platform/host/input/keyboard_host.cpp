// The USB keyboard: the "usbkbd" device of driver PS2KBD, which takes the key
// maps through control calls, and the keyboard library that reads its bytes.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "platform/host/backend/backend.h"
#include "platform/host/fileio/device.h"
#include "platform/host/input/keyboard_host.h"
#include "platform/host/system/host_state.h"
#include "platform/keyboard.h"

namespace {

// The keyboard state lives in the host state, shared by the device, the library functions and the
// desktop input.
KeyboardState& kb() { return hostState().keyboard; }

// What the desktop keyboard holds while nobody reads it.
constexpr size_t kBufferLimit = 256;

// A byte typed on the desktop keyboard.
int desktopByte() {
  KeyboardState& k = kb();
  // -1 signals that no desktop byte is waiting.
  if (k.waiting.empty()) return -1;
  int c = k.waiting.front();
  k.waiting.pop_front();
  return c;
}

struct UsbKbdFile : DeviceFile {
  int read(void* buf, int size) override {
    if (!buf || size < 0) return FIO_EINVAL;
    auto* out = static_cast<uint8_t*>(buf);
    int n = 0;
    // Backend bytes are taken before queued desktop bytes. The read stops at the first moment both
    // are empty, so it never waits and may return 0.
    while (n < size) {
      int c = hostBackend().keyboardByte();
      if (c < 0) c = desktopByte();
      if (c < 0) break;
      out[n++] = uint8_t(c);
    }
    return n;
  }
  int ioctl(int cmd, void* arg) override {
    if (!arg) return FIO_EINVAL;
    KeyMap& m = kb().map;
    const auto* src = static_cast<const uint8_t*>(arg);
    switch (cmd) {
      // For this call arg must hold 768 bytes; each of the other map calls takes 256.
      case KBD_IOCTL_SETKEYMAP:  // the plain, Shift and Caps Lock tables together
        std::memcpy(m.normal, src, 256);
        std::memcpy(m.shift, src + 256, 256);
        std::memcpy(m.caps, src + 512, 256);
        return 0;
      case KBD_IOCTL_SETSPECIALMAP:
        std::memcpy(m.special, src, 256);
        return 0;
      case KBD_IOCTL_SETCTRLMAP:
        std::memcpy(m.ctrl, src, 256);
        return 0;
      case KBD_IOCTL_SETALTMAP:
        std::memcpy(m.alt, src, 256);
        return 0;
      default:
        return FIO_EINVAL;
    }
  }
};

struct UsbKbdDevice : Device {
  int open(int, const char* path, int, int, std::unique_ptr<DeviceFile>* out) override {
    // Only the path "dev" opens.
    if (!path || std::strcmp(path, "dev") != 0) return FIO_ENOENT;
    *out = std::make_unique<UsbKbdFile>();
    return 0;
  }
};

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The usage code that types a character on the built-in map, and whether Shift is needed.
bool usageOfChar(char c, int* usage, bool* shift) {
  const KeyMap& m = defaultKeyMap();
  // The plain map is searched before the Shift map, so a character both maps yield gets the
  // unshifted usage. Usage 0 is never chosen.
  for (int u = 1; u < 256; ++u) {
    if (m.normal[u] == uint8_t(c)) return *usage = u, *shift = false, true;
  }
  for (int u = 1; u < 256; ++u) {
    if (m.shift[u] == uint8_t(c)) return *usage = u, *shift = true, true;
  }
  return false;
}

}  // namespace

const KeyMap& hostKeyMap() { return kb().map; }

std::optional<NamedKey> parseKeyName(std::string_view name) {
  NamedKey key;
  // Any one-character name is taken literally, so "F" alone is the letter and not a function key.
  if (name.size() == 1) {
    key.literal = static_cast<unsigned char>(name[0]);
    return key;
  }
  struct Named {
    const char* name;
    int usage;
  };
  static const Named names[] = {
      {"Enter", 40},  {"Backspace", 42}, {"Tab", 43},    {"Escape", 41}, {"Esc", 41},      {"Space", 44},
      {"Up", 82},     {"Down", 81},      {"Left", 80},   {"Right", 79},  {"Home", 74},     {"End", 77},
      {"PageUp", 75}, {"PageDown", 78},  {"PgUp", 75},   {"PgDn", 78},   {"Insert", 73},   {"Delete", 76}};
  for (const Named& n : names) {
    if (equalsNoCase(name, n.name)) return key.usage = n.usage, key;
  }
  // F1 to F12 map to usages 58 to 69, so "F5" gives 62; "F0", "F13" and non-digit suffixes are
  // refused.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int f = 0;
    for (char c : name.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      f = f * 10 + (c - '0');
    }
    if (f < 1 || f > 12) return std::nullopt;
    return key.usage = 57 + f, key;
  }
  for (std::string_view prefix : {"Ctrl+", "Alt+"}) {
    // Exactly one character must follow the prefix, and it is lowercased: "Ctrl+A" gives the usage
    // of 'a' with ctrl set, and the Shift result is ignored.
    if (name.size() == prefix.size() + 1 && equalsNoCase(name.substr(0, prefix.size()), prefix)) {
      char c = char(std::tolower(static_cast<unsigned char>(name.back())));
      bool shift = false;
      if (!usageOfChar(c, &key.usage, &shift)) return std::nullopt;
      (prefix[0] == 'C' ? key.mods.ctrl : key.mods.alt) = true;
      return key;
    }
  }
  return std::nullopt;
}

std::vector<uint8_t> namedKeyBytes(const NamedKey& key) {
  // A literal key gives its own byte, bypassing the key map.
  if (key.literal >= 0) return {uint8_t(key.literal)};
  // This uses the current map, which programs can replace through the keymap control calls.
  return keyBytes(hostKeyMap(), key.usage, key.mods);
}

void hostKeyboardKeyDown(int usage, KeyMods mods) { hostKeyboardTypeAhead(keyBytes(kb().map, usage, mods)); }

void hostKeyboardTypeAhead(const std::vector<uint8_t>& bytes) {
  KeyboardState& k = kb();
  for (uint8_t b : bytes) {
    // Bytes past 256 waiting are dropped.
    if (k.waiting.size() < kBufferLimit) k.waiting.push_back(b);
  }
}

int hostKeyboardDriverStart() {
  registerDevice("usbkbd", std::make_shared<UsbKbdDevice>());
  return 0;
}

int kbdInit() {
  KeyboardState& k = kb();
  // Fails with -1 until the keyboard driver has registered "usbkbd".
  if (!findDevice("usbkbd")) return -1;
  k.started = true;
  // Desktop bytes typed before init are discarded.
  k.waiting.clear();
  return 0;
}

int kbdRead(char* c) {
  KeyboardState& k = kb();
  // Returns 0 without reading when not started, or when the device is gone.
  if (!c || !k.started || !findDevice("usbkbd")) return 0;
  // Events are pumped first so the backend's byte reflects current input.
  hostBackend().pumpEvents();
  int byte = hostBackend().pollKeyboard();
  if (byte < 0) byte = desktopByte();
  if (byte < 0) return 0;
  *c = char(byte);
  return 1;
}

int kbdEnd() {
  // Only stops kbdRead; the desktop queue keeps its bytes until the next kbdInit.
  kb().started = false;
  return 0;
}
