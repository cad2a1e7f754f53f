// The USB keyboard library (device "usbkbd:dev"). Characters arrive as bytes;
// special keys as the escape byte 0x1B followed by the special code.
#pragma once
#include <cstdint>

enum : int { KBD_IOCTL_SETKEYMAP = 4, KBD_IOCTL_SETCTRLMAP = 5, KBD_IOCTL_SETALTMAP = 6,
             KBD_IOCTL_SETSPECIALMAP = 7 };

int kbdInit();   // 0 on success, negative when the keyboard driver is not loaded
// Reads one byte without waiting: 1 when a byte was read, 0 when none is waiting.
int kbdRead(char* c);
int kbdEnd();

// The keyboard standing in for the pad: which key stands for which buttons.
// key is a character byte, or 256 + a special code (the byte after 0x1B);
// buttons are bits of the input word (pad buttons, stick directions), or
// KBD_PAD_CONFIRM / KBD_PAD_BACK for the confirm and back buttons, whichever
// pad buttons those are; name is what the key is called on a keyboard.
constexpr uint32_t KBD_PAD_CONFIRM = 0x1000000;
constexpr uint32_t KBD_PAD_BACK = 0x2000000;
struct KbdPadBinding {
  int key;
  uint32_t buttons;
  char name[12];
};
// The bindings in force, the preferred key of a button first. Returns the count.
int kbdPadBindings(const KbdPadBinding** table);
