// Naming keys in hints.
#include "ui/hint_keys.h"

#include <cstring>
#include <string>

#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// The pad symbol of an icon escape, or 0 for icons that are no button.
uint32_t iconButton(char icon) {
  switch (icon) {
    case '0': return PAD_CIRCLE;
    case '1': return PAD_CROSS;
    case '2': return PAD_SQUARE;
    case '3': return PAD_TRIANGLE;
    case ':': return PAD_RIGHT;
    case ';': return PAD_DOWN;
    case '<': return PAD_LEFT;
    case '=': return PAD_UP;
    default: return 0;
  }
}

struct ButtonWord {
  const char* word;
  uint32_t button;
};

// Button names as hints write them, the longer of two with the same start first.
constexpr ButtonWord kWords[] = {{"L1", PAD_L1},         {"L2", PAD_L2},         {"L3", PAD_L3},
                                 {"R1", PAD_R1},         {"R2", PAD_R2},         {"R3", PAD_R3},
                                 {"Select", PAD_SELECT}, {"SELECT", PAD_SELECT}, {"Sel", PAD_SELECT},
                                 {"Start", PAD_START},   {"START", PAD_START}};

// A button name that starts a word of the hint and is followed by ':' or '/'.
const ButtonWord* wordAt(const char* at) {
  for (const ButtonWord& w : kWords) {
    const size_t n = std::strlen(w.word);
    if (std::strncmp(at, w.word, n) == 0 && (at[n] == ':' || at[n] == '/')) return &w;
  }
  return nullptr;
}

}  // namespace

void keyboardHint(const char* hint, char* out, size_t size) {
  if (size == 0) return;
  std::string text;
  bool afterKey = false;  // the last thing written was a key named for a symbol
  for (size_t i = 0; hint[i];) {
    const bool wordStart = i == 0 || hint[i - 1] == ' ' || hint[i - 1] == '/';
    if (hint[i] == '\xff' && hint[i + 1]) {
      const char* name = buttonKeyName(iconButton(hint[i + 1]));
      if (iconButton(hint[i + 1]) && name) {
        if (afterKey) text += '/';  // two symbols side by side: two keys
        text += name;
        afterKey = true;
      } else {
        text.append(hint + i, 2);
        afterKey = false;
      }
      i += 2;
      continue;
    }
    afterKey = false;
    if (const ButtonWord* w = wordStart ? wordAt(hint + i) : nullptr) {
      const char* name = buttonKeyName(w->button);
      text += name ? name : w->word;
      i += std::strlen(w->word);
      continue;
    }
    text += hint[i++];
  }
  std::strncpy(out, text.c_str(), size - 1);
  out[size - 1] = '\0';
}

void hintOut(const char* hint, int x, GsColor colour) {
  if (!uiState().lastInputFromKeyboard) {
    textOut(hint, x, screen().hintRow, colour, 1);
    return;
  }
  char keys[512];
  keyboardHint(hint, keys, sizeof keys);
  textOut(keys, x, screen().hintRow, colour, 1);
}
