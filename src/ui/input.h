// Input: one word of button bits from both pad ports, with auto-repeat and
// analog-stick directions, and a USB keyboard that stands in for the pad.
#pragma once
#include <cstdint>

// Button bits (1 while the button is down).
enum : uint32_t {
  PAD_SELECT = 0x0001,
  PAD_L3 = 0x0002,
  PAD_R3 = 0x0004,
  PAD_START = 0x0008,
  PAD_UP = 0x0010,
  PAD_RIGHT = 0x0020,
  PAD_DOWN = 0x0040,
  PAD_LEFT = 0x0080,
  PAD_L2 = 0x0100,
  PAD_R2 = 0x0200,
  PAD_L1 = 0x0400,
  PAD_R1 = 0x0800,
  PAD_TRIANGLE = 0x1000,
  PAD_CIRCLE = 0x2000,
  PAD_CROSS = 0x4000,
  PAD_SQUARE = 0x8000,
  PAD_RSTICK_UP = 0x10000,
  PAD_RSTICK_DOWN = 0x20000,
  PAD_RSTICK_LEFT = 0x40000,
  PAD_RSTICK_RIGHT = 0x80000,
  PAD_LSTICK_UP = 0x100000,
  PAD_LSTICK_DOWN = 0x200000,
  PAD_LSTICK_LEFT = 0x400000,
  PAD_LSTICK_RIGHT = 0x800000,
};

enum : int { PAD_KIND_DIGITAL = 0, PAD_KIND_NO_TABLE = 1, PAD_KIND_ANALOG = 2 };

// Auto-repeat: the first repeat after 400 ms, then every 83 ms for 20 repeats,
// then every 40 ms.
constexpr uint64_t kRepeatDelayMs = 400;
constexpr uint64_t kRepeatFastMs = 83;
constexpr uint64_t kRepeatFasterMs = 40;
constexpr int kRepeatFastCount = 20;

struct PadPort {
  uint32_t pressed = 0;
  uint32_t held = 0;
  uint32_t previous = 0;      // held word of the last successful read
  uint64_t nextRepeat = 0;    // clockNow after which held buttons repeat
  int repeatCount = 0;
  int kind = PAD_KIND_DIGITAL;
  alignas(64) unsigned char buffer[256];  // the pad library's transfer area
};

// The input words, the ports and the stick's reading are the user
// interface's part of the program's state (ui/ui_state.h).

// The confirm and back buttons (Circle and Cross, exchanged by swapKeys).
uint32_t confirmButton();
uint32_t backButton();

int padsInit();
// Waits until the port is in state 0, 2 or 6 and returns the state.
int padWaitReady(int port, int slot);
// Waits until either port is in state 0, 2 or 6.
int padsWaitAny();
// One poll of both ports; nonzero when a port delivered data.
int padPoll();
// One port's step of a poll, given the port's fresh held word and the clock.
void padPortStep(PadPort& port, uint32_t held, uint64_t nowMs);
// For an analog pad on a stick pass: the first stick direction past its dead
// zone, with the magnitude, or 0 (the buttons stay).
uint32_t stickDirection(uint8_t rjoyH, uint8_t rjoyV, uint8_t ljoyH, uint8_t ljoyV, int* magnitude);

// Reads at most one key; a key that maps to a button makes pressedMask that
// button and returns 1.
int keyToPad();
// The button of a key (a character, or 256 + a special code), or 0.
uint32_t keyButton(int key);
// The name of the first key that stands for exactly this button ("Enter",
// "F12"), or null when no key does.
const char* buttonKeyName(uint32_t button);
// padPoll, or keyToPad when no pad button is new.
int inputPoll();
// Drops the keys typed while the screen was not reading input (during an
// animation), so that they are not acted on late, one after another.
void inputDropTypedAhead();

// Starts the USB keyboard and hands it the key map of KBDMAP_FILE.
void keyboardStart();
