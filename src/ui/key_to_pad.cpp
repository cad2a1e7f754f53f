// The USB keyboard standing in for the pad: one key, one button, as the
// platform's table of keys says.
#include "core/settings.h"
#include "platform/keyboard.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

constexpr int kKeyEscapeByte = 0x1B;
constexpr int kSpecial = 256;  // special keys: 256 + the driver's special code
constexpr uint32_t kStickBits = 0xFF0000;
constexpr int kFullStick = 64;  // a key moves as a stick pushed all the way

// The buttons a binding stands for now (confirm and back follow swapKeys).
uint32_t resolved(uint32_t buttons) {
  if (buttons == KBD_PAD_CONFIRM) return confirmButton();
  if (buttons == KBD_PAD_BACK) return backButton();
  return buttons;
}

}  // namespace

uint32_t confirmButton() { return uiState().swapKeys ? PAD_CROSS : PAD_CIRCLE; }
uint32_t backButton() { return uiState().swapKeys ? PAD_CIRCLE : PAD_CROSS; }

uint32_t keyButton(int key) {
  const KbdPadBinding* table = nullptr;
  const int count = kbdPadBindings(&table);
  for (int i = 0; i < count; ++i)
    if (table[i].key == key) return resolved(table[i].buttons);
  return 0;
}

const char* buttonKeyName(uint32_t button) {
  const KbdPadBinding* table = nullptr;
  const int count = kbdPadBindings(&table);
  for (int i = 0; i < count; ++i)
    if (resolved(table[i].buttons) == button) return table[i].name;
  return nullptr;
}

void inputDropTypedAhead() {
  if (!settings().USBKBD_USED || !uiState().keyboardStarted) return;
  char c;
  while (kbdRead(&c) == 1) {
  }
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
  if (button & kStickBits) uiState().stickMagnitude = kFullStick;
  uiState().lastInputFromKeyboard = 1;
  return 1;
}
