// The launcher's timers, modes and events.
#include "launch/launcher_state.h"

#include <cstring>

LauncherState launcher;

namespace {

enum : uint32_t {
  BTN_SELECT = 0x0001, BTN_L3 = 0x0002, BTN_R3 = 0x0004, BTN_START = 0x0008,
  BTN_UP = 0x0010, BTN_RIGHT = 0x0020, BTN_DOWN = 0x0040, BTN_LEFT = 0x0080,
  BTN_L2 = 0x0100, BTN_R2 = 0x0200, BTN_L1 = 0x0400, BTN_R1 = 0x0800,
  BTN_TRIANGLE = 0x1000, BTN_CIRCLE = 0x2000, BTN_CROSS = 0x4000, BTN_SQUARE = 0x8000,
};

// Buttons of slots 1 to 12, in the order they are tested.
constexpr uint32_t kSlotButtons[] = {BTN_CIRCLE, BTN_CROSS, BTN_SQUARE, BTN_TRIANGLE, BTN_L1, BTN_R1,
                                     BTN_L2,     BTN_R2,    BTN_L3,     BTN_R3,       BTN_START, BTN_SELECT};

// Counts a timer down to now; true when its whole seconds changed.
bool countDown(int& remaining, uint64_t& ref, uint64_t now) {
  int before = remaining / 1000;
  if (ref + static_cast<uint64_t>(remaining) < now) {
    remaining = 0;
  } else {
    remaining = static_cast<int>(ref + static_cast<uint64_t>(remaining) - now);
    ref = now;
  }
  return remaining / 1000 != before;
}

void choose(LauncherState& s, const char* path) {
  if (!path || !path[0]) return;
  std::strncpy(s.pending, path, kPathSize - 1);
  s.pending[kPathSize - 1] = '\0';
}

// Direct mode: the slot of the first button pressed, in the order of the table.
LauncherAction directInput(LauncherState& s, uint32_t pressed, const LauncherSlots& slots) {
  if ((pressed & BTN_SELECT) && (pressed & BTN_START)) return LauncherAction::ResetSettings;
  for (int i = 0; i < 12; ++i) {
    if (pressed & kSlotButtons[i]) {
      choose(s, slots.path[i + 1]);
      return LauncherAction::None;
    }
  }
  if ((pressed & BTN_LEFT) && (slots.cnfCount >= 2 || slots.leftSet)) {
    choose(s, slots.path[13]);
  } else if ((pressed & BTN_RIGHT) && (slots.cnfCount >= 2 || slots.rightSet)) {
    choose(s, slots.path[14]);
  } else if (pressed & (BTN_UP | BTN_DOWN)) {
    s.halted = true;
    if (!slots.skinWithoutMenu) {
      s.menuMode = MENU_CURSOR;
      s.cursor = 0;
    }
  }
  return LauncherAction::None;
}

void cursorInput(LauncherState& s, uint32_t pressed, const LauncherSlots& slots) {
  uint32_t ok = slots.swapKeys ? BTN_CROSS : BTN_CIRCLE;
  uint32_t cancel = slots.swapKeys ? BTN_CIRCLE : BTN_CROSS;
  if (pressed & BTN_UP) {
    if (s.rows > 0) s.cursor = s.cursor > 0 ? s.cursor - 1 : s.rows - 1;
  } else if (pressed & BTN_DOWN) {
    if (s.rows > 0) s.cursor = s.cursor + 1 < s.rows ? s.cursor + 1 : 0;
  } else if (pressed & cancel) {
    s.menuMode = MENU_DIRECT;
  } else if ((pressed & ok) && s.rows > 0 && s.cursor < s.rows) {
    int slot = s.rowList[s.cursor];
    if (slot >= 0 && slot < kLauncherRows) choose(s, slots.path[slot]);
  }
}

}  // namespace

void launcherStartTimers(LauncherState& s, int initDelaySeconds, int autoTimerSeconds, uint64_t now) {
  s.delay = initDelaySeconds * 1000;
  s.countdown = autoTimerSeconds * 1000 + 1000;
  s.delayRef = now;
  s.countdownRef = now;
}

void launcherTickTimers(LauncherState& s, uint64_t now) {
  if (s.delay != 0) {
    int before = s.delay / 1000;
    if (s.delayRef + static_cast<uint64_t>(s.delay) <= now) {
      // Over (also when it ends exactly now): the countdown starts from here.
      s.delay = 0;
      s.countdownRef = now;
    } else {
      s.delay = static_cast<int>(s.delayRef + static_cast<uint64_t>(s.delay) - now);
      s.delayRef = now;
    }
    if (s.delay / 1000 != before) s.events |= LAUNCH_EVENT_TIMER;
  } else if (s.countdown != 0 && !s.halted) {
    if (countDown(s.countdown, s.countdownRef, now)) s.events |= LAUNCH_EVENT_TIMER;
  }
}

LauncherAction launcherHandleInput(LauncherState& s, uint32_t pressed, const LauncherSlots& slots) {
  if (pressed != 0) s.events |= LAUNCH_EVENT_KEY;
  if (s.menuMode == MENU_DIRECT) return directInput(s, pressed, slots);
  cursorInput(s, pressed, slots);
  return LauncherAction::None;
}

void launcherCheckAutoLaunch(LauncherState& s, const char* autoPath) {
  if (s.halted || s.countdown / 1000 != 0 || !autoPath || !autoPath[0] || s.menuMode != MENU_DIRECT) return;
  choose(s, autoPath);
  s.events |= LAUNCH_EVENT_TIMER;
}

void launcherTakePending(LauncherState& s) {
  s.halted = true;
  s.menuMode = MENU_DIRECT;
}
