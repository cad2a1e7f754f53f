// The keyboard's pad keys: the built-in table, the keys file and the names.
#include "platform/host/input/pad_keys.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/host/input/keyboard_host.h"
#include "platform/host/system/host_state.h"

namespace {

// Keys at or above this value are special keys, stored as 256 plus the code that follows 0x1B, so
// code 39 is 295. Lower values are single bytes.
constexpr int kSpecial = 256;

struct ButtonName {
  const char* name;
  uint32_t buttons;
};

// The names of the keys file, in the order --help lists them.
constexpr ButtonName kButtons[] = {
    {"OK", KBD_PAD_CONFIRM}, {"Back", KBD_PAD_BACK},   {"Triangle", 0x1000},    {"Square", 0x8000},
    {"Circle", 0x2000},      {"Cross", 0x4000},        {"Up", 0x0010},          {"Down", 0x0040},
    {"Left", 0x0080},        {"Right", 0x0020},        {"L1", 0x0400},          {"L2", 0x0100},
    {"L3", 0x0002},          {"R1", 0x0800},           {"R2", 0x0200},          {"R3", 0x0004},
    {"Select", 0x0001},      {"Start", 0x0008},        {"RStickUp", 0x10000},   {"RStickDown", 0x20000},
    {"RStickLeft", 0x40000}, {"RStickRight", 0x80000}, {"LStickUp", 0x100000},  {"LStickDown", 0x200000},
    {"LStickLeft", 0x400000}, {"LStickRight", 0x800000},
};

struct SpecialName {
  int code;
  const char* name;
};
constexpr SpecialName kSpecialNames[] = {{27, "Esc"},   {35, "Insert"}, {36, "Home"},  {37, "PgUp"},
                                         {38, "Delete"}, {39, "End"},   {40, "PgDn"},  {41, "Right"},
                                         {42, "Left"},  {43, "Down"},   {44, "Up"}};

// snprintf cuts the name to fit b.name and always ends it with a NUL.
KbdPadBinding binding(int key, uint32_t buttons, const std::string& name) {
  KbdPadBinding b{key, buttons, {}};
  std::snprintf(b.name, sizeof b.name, "%s", name.c_str());
  return b;
}

// What a key is called on the keyboard: "Enter", "F12", "PgUp", "j".
std::string keyName(int key) {
  // Codes 1..12 become "F1".."F12", then the table names are tried, and any other code is shown as
  // "Key" plus its number: 256 + 50 gives "Key50".
  if (key >= kSpecial) {
    int code = key - kSpecial;
    if (code >= 1 && code <= 12) return "F" + std::to_string(code);
    for (const SpecialName& s : kSpecialNames)
      if (s.code == code) return s.name;
    return "Key" + std::to_string(code);
  }
  switch (key) {
    case '\n': return "Enter";
    case ' ': return "Space";
    case 7: return "Backspace";
    case '\t': return "Tab";
    default: break;
  }
  // Printable ASCII other than space is named by the character itself; other bytes are shown in
  // hex, so byte 27 becomes "0x1B".
  if (key > ' ' && key < 0x7F) return std::string(1, char(key));
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", unsigned(key & 0xFF));
  return hex;
}

KbdPadBinding named(int key, uint32_t buttons) { return binding(key, buttons, keyName(key)); }

// The table keeps this order, and several keys can share one button, for example 0x1000 from
// Escape, Home and 'i'. padKeysText lists each button's keys in this order.
std::vector<KbdPadBinding> makeDefaults() {
  const int S = kSpecial;
  const std::pair<int, uint32_t> keys[] = {
      // The keys a hint names: Enter, Space, Escape, End, the arrows and the F keys.
      {'\n', KBD_PAD_CONFIRM}, {' ', KBD_PAD_BACK}, {S + 27, 0x1000}, {S + 39, 0x8000},
      {S + 44, 0x0010}, {S + 43, 0x0040}, {S + 42, 0x0080}, {S + 41, 0x0020},
      {S + 1, 0x0400}, {S + 2, 0x0100}, {S + 3, 0x0002}, {S + 12, 0x0800}, {S + 11, 0x0200}, {S + 10, 0x0004},
      {S + 35, 0x0001}, {S + 38, 0x0008}, {S + 37, 0x2000}, {S + 40, 0x4000}, {S + 36, 0x1000},
      // The picture viewer's zoom (+ and -) and pan (T F G H, as the arrows lie).
      {'+', 0x10000}, {'=', 0x10000}, {'-', 0x20000},
      {'t', 0x100000}, {'g', 0x200000}, {'f', 0x400000}, {'h', 0x800000},
      // The letters and digits of the console's own keyboard translation.
      {'k', 0x2000}, {'m', 0x4000}, {'i', 0x1000}, {'j', 0x8000},
      {'w', 0x0010}, {'z', 0x0040}, {'a', 0x0080}, {'s', 0x0020},
      {'1', 0x0400}, {'2', 0x0100}, {'3', 0x0002}, {'0', 0x0800}, {'9', 0x0200}, {'8', 0x0004},
  };
  std::vector<KbdPadBinding> table;
  for (const auto& [key, buttons] : keys) table.push_back(named(key, buttons));
  return table;
}

// Lengths are compared first, then each byte case-insensitively.
bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The key a name stands for, as the keyboard delivers it; -1 when it is none.
int keyOfName(std::string_view name) {
  // Names with Ctrl or Alt are refused. Other names are turned into bytes through the built-in
  // tables with no modifiers, never through hostKeyMap, so a keys file means the same key whatever
  // map is set. Two bytes starting with 0x1B become kSpecial plus the code, a single byte stays as
  // it is, and a usage with no byte gives -1.
  auto parsed = parseKeyName(name);
  if (!parsed || parsed->mods.ctrl || parsed->mods.alt) return -1;
  if (parsed->literal >= 0) return parsed->literal;
  std::vector<uint8_t> bytes = keyBytes(defaultKeyMap(), parsed->usage, {});
  if (bytes.size() == 2 && bytes[0] == 0x1B) return kSpecial + bytes[1];
  if (bytes.size() == 1) return bytes[0];
  return -1;
}

bool buttonsOfName(std::string_view name, uint32_t* buttons) {
  // "none" gives 0 buttons, which applyLine treats as removing the key's bindings.
  if (equalsNoCase(name, "none")) return *buttons = 0, true;
  for (const ButtonName& b : kButtons)
    if (equalsNoCase(name, b.name)) return *buttons = b.buttons, true;
  return false;
}

// One line: "" when it is fine, else the reason it is left out.
std::string applyLine(std::string_view line, std::vector<KbdPadBinding>* table, size_t* inserted) {
  line = trim(line);
  // Blank lines and lines starting with '#' are accepted silently.
  if (line.empty() || line.front() == '#') return {};
  // The separator: the first '=' after the key's first character (so "= = R1" binds '=').
  size_t eq = line.find('=', 1);
  if (eq == std::string_view::npos) return "expected 'KEY = BUTTON'";
  std::string_view keyText = trim(line.substr(0, eq));
  std::string_view buttonText = line.substr(eq + 1);
  // A '#' in the button part starts a comment.
  if (size_t hash = buttonText.find('#'); hash != std::string_view::npos) buttonText = buttonText.substr(0, hash);
  buttonText = trim(buttonText);
  const int key = keyOfName(keyText);
  if (key < 0) return "unknown key '" + std::string(keyText) + "'";
  uint32_t buttons = 0;
  if (!buttonsOfName(buttonText, &buttons)) return "unknown button '" + std::string(buttonText) + "'";
  // Every binding of this key is removed, built-in or from an earlier line, so the last line
  // naming a key decides it.
  auto same = [key](const KbdPadBinding& b) { return b.key == key; };
  for (auto it = std::find_if(table->begin(), table->end(), same); it != table->end();
       it = std::find_if(table->begin(), table->end(), same)) {
    // *inserted counts the file's bindings kept at the front of the table; removing one of them
    // moves the insertion point back by one.
    if (size_t(it - table->begin()) < *inserted) --*inserted;
    table->erase(it);
  }
  // A new binding goes after the earlier file lines and ahead of every built-in one, so the file's
  // order is kept. A "none" line only removes.
  if (buttons) table->insert(table->begin() + std::ptrdiff_t((*inserted)++), named(key, buttons));
  return {};
}

}  // namespace

const std::vector<KbdPadBinding>& defaultPadKeys() {
  static const std::vector<KbdPadBinding> table = makeDefaults();
  return table;
}

void applyPadKeys(std::string_view text, std::vector<KbdPadBinding>* table, std::vector<std::string>* problems) {
  // The front region is counted afresh for each text applied.
  size_t inserted = 0;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a newline is still applied, a trailing newline adds no empty line, and
    // line numbers start at 1.
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    std::string why = applyLine(text.substr(pos, end - pos), table, &inserted);
    if (!why.empty()) problems->push_back("line " + std::to_string(lineNumber) + ": " + why);
    pos = end + 1;
  }
}

// Buttons come in kButtons order; a button with no key is skipped, and a binding whose value
// matches no kButtons entry exactly is never listed. snprintf cuts a line at 159 bytes.
std::string padKeysText(const std::vector<KbdPadBinding>& table) {
  std::string text;
  for (const ButtonName& b : kButtons) {
    std::string keys;
    for (const KbdPadBinding& k : table)
      if (k.buttons == b.buttons) keys += std::string(keys.empty() ? "" : " ") + k.name;
    if (keys.empty()) continue;
    char line[160];
    std::snprintf(line, sizeof line, "  %-12s %s\n", b.name, keys.c_str());
    text += line;
  }
  return text;
}

void hostLoadPadKeys(const std::string& root) {
  std::vector<KbdPadBinding>& table = hostState().keyboard.padKeys;
  // The table is reset before the file is read, so a missing, unreadable or oversized file leaves
  // exactly the built-in bindings.
  table = defaultPadKeys();
  const std::string path = root + "/" + kPadKeysFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  // A keys file is a few lines; a huge one is read no further than this.
  constexpr size_t kMaxBytes = 64 * 1024;
  // One byte more than the limit is requested, so getting kMaxBytes + 1 bytes shows the file is
  // too long.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  if (in.bad() || text.size() > kMaxBytes) {
    std::fprintf(stderr, "varrow: %s: %s; the built-in keys are used\n", path.c_str(),
                 in.bad() ? "cannot be read" : "longer than 64 KiB");
    return;
  }
  std::vector<std::string> problems;
  // Lines with problems are skipped and the rest still apply.
  applyPadKeys(text, &table, &problems);
  for (const std::string& p : problems)
    std::fprintf(stderr, "varrow: %s %s; the line is left out\n", path.c_str(), p.c_str());
}

// The pointer goes into the vector's storage, so reassigning padKeys, as hostLoadPadKeys does, can
// leave it dangling.
int kbdPadBindings(const KbdPadBinding** table) {
  const std::vector<KbdPadBinding>& keys = hostState().keyboard.padKeys;
  *table = keys.data();
  return int(keys.size());
}
