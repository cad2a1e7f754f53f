// The USB keyboard standing in for the pad: one key, one button.
#include "core/settings.h"
#include "platform/keyboard.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

constexpr int kKeyEscapeByte = 0x1B;
constexpr int kSpecial = 256;  // special keys: 256 + the driver's special code

struct KeyButton {
  int key;
  uint32_t button;
};

// Enter and space are the confirm and back keys; they depend on swapKeys.
constexpr KeyButton kKeys[] = {
    {'m', PAD_CROSS},    {kSpecial + 40, PAD_CROSS},     // Page Down
    {'k', PAD_CIRCLE},   {kSpecial + 37, PAD_CIRCLE},    // Page Up
    {'i', PAD_TRIANGLE}, {kSpecial + 27, PAD_TRIANGLE},  // Escape
    {kSpecial + 36, PAD_TRIANGLE},                       // Home
    {'j', PAD_SQUARE},   {kSpecial + 39, PAD_SQUARE},    // End
    {'w', PAD_UP},       {kSpecial + 44, PAD_UP},
    {'z', PAD_DOWN},     {kSpecial + 43, PAD_DOWN},
    {'a', PAD_LEFT},     {kSpecial + 42, PAD_LEFT},
    {'s', PAD_RIGHT},    {kSpecial + 41, PAD_RIGHT},
    {'1', PAD_L1},       {kSpecial + 1, PAD_L1},         // F1
    {'2', PAD_L2},       {kSpecial + 2, PAD_L2},
    {'3', PAD_L3},       {kSpecial + 3, PAD_L3},
    {'0', PAD_R1},       {kSpecial + 12, PAD_R1},        // F12
    {'9', PAD_R2},       {kSpecial + 11, PAD_R2},
    {'8', PAD_R3},       {kSpecial + 10, PAD_R3},
    {kSpecial + 35, PAD_SELECT},                         // Insert
    {kSpecial + 38, PAD_START},                          // Delete
};

}  // namespace

uint32_t confirmButton() { return uiState().swapKeys ? PAD_CROSS : PAD_CIRCLE; }
uint32_t backButton() { return uiState().swapKeys ? PAD_CIRCLE : PAD_CROSS; }

uint32_t keyButton(int key) {
  if (key == '\n') return confirmButton();
  if (key == ' ') return backButton();
  for (const KeyButton& k : kKeys)
    if (k.key == key) return k.button;
  return 0;
}

int keyToPad() {
  if (!settings().USBKBD_USED || !uiState().keyboardStarted) return 0;
  char c;
  if (kbdRead(&c) != 1) return 0;
  int key = static_cast<signed char>(c);
  if (key == kKeyEscapeByte) {
    char code;
    if (kbdRead(&code) != 1) return 0;
    key = kSpecial + static_cast<unsigned char>(code);
  }
  uint32_t button = keyButton(key);
  if (!button) return 0;
  uiState().pressedMask = button;
  return 1;
}
