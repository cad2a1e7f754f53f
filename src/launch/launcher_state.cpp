// The launcher's timers, modes and events.
#include "launch/launcher_state.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "ui/input.h"

namespace {

// Buttons of slots 1 to 12, in the order they are tested.
constexpr uint32_t kSlotButtons[] = {PAD_CIRCLE, PAD_CROSS, PAD_SQUARE, PAD_TRIANGLE, PAD_L1, PAD_R1,
                                     PAD_L2,     PAD_R2,    PAD_L3,     PAD_R3,       PAD_START, PAD_SELECT};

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
  if ((pressed & PAD_SELECT) && (pressed & PAD_START)) return LauncherAction::ResetSettings;
  for (int i = 0; i < 12; ++i) {
    if (pressed & kSlotButtons[i]) {
      choose(s, slots.path[i + 1]);
      return LauncherAction::None;
    }
  }
  if ((pressed & PAD_LEFT) && (slots.cnfCount >= 2 || slots.leftSet)) {
    choose(s, slots.path[13]);
  } else if ((pressed & PAD_RIGHT) && (slots.cnfCount >= 2 || slots.rightSet)) {
    choose(s, slots.path[14]);
  } else if (pressed & (PAD_UP | PAD_DOWN)) {
    s.halted = true;
    if (!slots.skinWithoutMenu) {
      s.menuMode = MENU_CURSOR;
      s.cursor = 0;
    }
  }
  return LauncherAction::None;
}

void cursorInput(LauncherState& s, uint32_t pressed, const LauncherSlots& slots) {
  uint32_t ok = slots.swapKeys ? PAD_CROSS : PAD_CIRCLE;
  uint32_t cancel = slots.swapKeys ? PAD_CIRCLE : PAD_CROSS;
  if (pressed & PAD_UP) {
    if (s.rows > 0) s.cursor = s.cursor > 0 ? s.cursor - 1 : s.rows - 1;
  } else if (pressed & PAD_DOWN) {
    if (s.rows > 0) s.cursor = s.cursor + 1 < s.rows ? s.cursor + 1 : 0;
  } else if (pressed & cancel) {
    s.menuMode = MENU_DIRECT;
  } else if ((pressed & ok) && s.rows > 0 && s.cursor < s.rows) {
    int slot = s.rowList[s.cursor];
    if (slot >= 0 && slot < kLauncherRows) choose(s, slots.path[slot]);
  }
}

}  // namespace

int launcherDelayMs(int initDelaySeconds) {
  // A negative delay is no delay; a huge one is the longest that fits.
  return std::clamp(initDelaySeconds, 0, INT_MAX / 1000) * 1000;
}

int launcherCountdownMs(int autoTimerSeconds) {
  // -1 (or below) is a countdown of 0: the auto slot starts at once.
  return std::clamp(autoTimerSeconds, -1, INT_MAX / 1000 - 1) * 1000 + 1000;
}

int launcherShownSeconds(const LauncherState& s, int autoTimerSeconds) {
  // The countdown holds one second more than the timer, so that the header
  // counts from the timer down to 1; on the very first pass none of it has
  // run yet.
  return std::min(s.countdown / 1000, std::max(autoTimerSeconds, 0));
}

void launcherStartTimers(LauncherState& s, int initDelaySeconds, int autoTimerSeconds, uint64_t now) {
  s.delay = launcherDelayMs(initDelaySeconds);
  s.countdown = launcherCountdownMs(autoTimerSeconds);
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
