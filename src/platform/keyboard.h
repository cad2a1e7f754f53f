// The USB keyboard library (device "usbkbd:dev"). Characters arrive as bytes;
// special keys as the escape byte 0x1B followed by the special code.
#pragma once

enum : int { KBD_IOCTL_SETKEYMAP = 4, KBD_IOCTL_SETCTRLMAP = 5, KBD_IOCTL_SETALTMAP = 6,
             KBD_IOCTL_SETSPECIALMAP = 7 };

int kbdInit();   // 0 on success, negative when the keyboard driver is not loaded
// Reads one byte without waiting: 1 when a byte was read, 0 when none is waiting.
int kbdRead(char* c);
int kbdEnd();
