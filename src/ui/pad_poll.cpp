// Polling both pad ports: active-low buttons, stick directions, auto-repeat.
#include "core/clock.h"
#include "platform/pad.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

// Stick readings run 0 to 255, and anything strictly between 64 and 191 counts as centred, so a
// stick resting near 128 sets no direction.
constexpr int kStickHigh = 191;  // at or past this: right or down
constexpr int kStickLow = 64;    // at or below this: left or up

// One stick axis: the direction bit past the dead zone, or 0.
uint32_t axis(uint8_t value, uint32_t lowBit, uint32_t highBit, int* magnitude) {
  // The magnitude is the distance past the threshold: a reading of 255 gives 64, and exactly 191
  // still gives a direction with magnitude 0; *magnitude is written only when a bit is returned.
  if (value >= kStickHigh) {
    *magnitude = value - kStickHigh;
    return highBit;
  }
  if (value <= kStickLow) {
    *magnitude = kStickLow - value;
    return lowBit;
  }
  return 0;
}

}  // namespace

// The axes are tried in a fixed order (right horizontal, right vertical, left horizontal, left
// vertical), and the first one past its dead zone wins, so a diagonal reports only its horizontal
// bit; with no axis past, *magnitude is left as it was.
uint32_t stickDirection(uint8_t rjoyH, uint8_t rjoyV, uint8_t ljoyH, uint8_t ljoyV, int* magnitude) {
  uint32_t bit;
  if ((bit = axis(rjoyH, PAD_RSTICK_LEFT, PAD_RSTICK_RIGHT, magnitude))) return bit;
  if ((bit = axis(rjoyV, PAD_RSTICK_UP, PAD_RSTICK_DOWN, magnitude))) return bit;
  if ((bit = axis(ljoyH, PAD_LSTICK_LEFT, PAD_LSTICK_RIGHT, magnitude))) return bit;
  if ((bit = axis(ljoyV, PAD_LSTICK_UP, PAD_LSTICK_DOWN, magnitude))) return bit;
  return 0;
}

void padPortStep(PadPort& port, uint32_t held, uint64_t nowMs) {
  port.held = held;
  // Only the buttons that were not held on the previous step count as pressed.
  port.pressed = held & ~port.previous;
  if (held != port.previous) {
    port.repeatCount = 0;
    // Any change restarts the repeat, which waits kRepeatDelayMs first; after that, each repeat
    // re-presses the whole held set, kRepeatFastCount times at kRepeatFastMs and then at
    // kRepeatFasterMs.
    port.nextRepeat = nowMs + kRepeatDelayMs;
    port.previous = held;
  } else if (nowMs > port.nextRepeat) {
    port.pressed = held;
    port.nextRepeat = nowMs + (port.repeatCount < kRepeatFastCount ? kRepeatFastMs : kRepeatFasterMs);
    ++port.repeatCount;
  }
}

int padPoll() {
  int delivered = 0;
  for (int p = 0; p < 2; ++p) {
    PadPort& port = uiState().padPorts[p];
    int state = padGetState(p, 0);
    // Ports in any other state keep their held word but report nothing pressed.
    if (state != PAD_STATE_STABLE && state != PAD_STATE_FINDCTP1) {
      port.pressed = 0;
      continue;
    }
    PadButtonStatus status{};
    if (!padRead(p, 0, &status)) {
      // Nothing new: the held words stay, and nothing counts as pressed again.
      port.pressed = 0;
      continue;
    }
    delivered = 1;
    // Buttons read active-low in 16 bits, so inverting and truncating gives one set bit per button
    // held.
    uint32_t held = uint16_t(~status.btns);
    if (port.kind == PAD_KIND_ANALOG) {
      // stickToggle is shared by both ports and counts every analog read, so sticks are examined
      // on every other such read.
      int old = uiState().stickToggle++;
      if (old & 1) {
        uiState().stickMagnitude = 0;
        uint32_t direction =
            stickDirection(status.rjoy_h, status.rjoy_v, status.ljoy_h, status.ljoy_v, &uiState().stickMagnitude);
        // A stick direction replaces the button word for this read, so buttons held along with it
        // are not seen.
        if (direction) held = direction;
      }
    }
    padPortStep(port, held, clockNow());
  }
  uiState().pressedMask = uiState().padPorts[0].pressed | uiState().padPorts[1].pressed;
  uiState().heldMask = uiState().padPorts[0].held | uiState().padPorts[1].held;
  return delivered;
}

int inputPoll() {
  // The keyboard is read only when no pad delivered a new press.
  if (padPoll() && uiState().pressedMask) {
    uiState().lastInputFromKeyboard = 0;
    return 1;
  }
  return keyToPad();
}
