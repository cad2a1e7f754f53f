// The launcher's own rules: the start-up delay, the automatic-launch countdown,
// direct and cursor modes and the redraw events. The loop feeds it the clock,
// the buttons pressed and the slots; it says what to launch.
#pragma once
#include <cstdint>

#include "core/globals.h"

enum : unsigned {
  LAUNCH_EVENT_FIRST = 1,
  LAUNCH_EVENT_KEY = 2,
  LAUNCH_EVENT_DISC = 4,
  LAUNCH_EVENT_TIMER = 8,
};

enum : int { MENU_DIRECT = 0, MENU_CURSOR = 1 };
constexpr int kLauncherRows = 15;  // slots 0 to 14 are shown and launched

struct LauncherState {
  int delay;  // ms of the start-up delay left
  uint64_t delayRef;
  int countdown;  // ms of the countdown left; auto launches below 1000
  uint64_t countdownRef;
  bool halted;
  int powerProbeDelay;
  uint64_t powerProbeRef;
  int menuMode;
  int cursor;
  int rowList[kLauncherRows];
  int rows;
  char pending[kPathSize];
  unsigned events;
  unsigned previousEvents;
  int oldDiscType;
};

// What the loop knows of the slots when it handles input.
struct LauncherSlots {
  const char* path[kLauncherRows];  // slot paths (empty = unset)
  bool leftSet;                     // the configuration set Left / Right
  bool rightSet;
  bool skinWithoutMenu;  // a GUI skin with Show_Menu off: no cursor mode
  int cnfCount;
  bool swapKeys;
};

enum class LauncherAction { None, ResetSettings };

// The launcher's state is kept in the launch part of the program's state
// (launch/launch_state.h).

// The delay and the countdown in milliseconds for the settings' seconds, kept
// within an int: negative delays are none, timers below -1 are -1.
int launcherDelayMs(int initDelaySeconds);
int launcherCountdownMs(int autoTimerSeconds);
// The seconds the header shows for the countdown.
int launcherShownSeconds(const LauncherState& s, int autoTimerSeconds);
// Start-up: the delay and the countdown from the settings, referenced to now.
void launcherStartTimers(LauncherState& s, int initDelaySeconds, int autoTimerSeconds, uint64_t now);
// One pass's timer step.
void launcherTickTimers(LauncherState& s, uint64_t now);
// Buttons newly pressed in this pass (input was reported).
LauncherAction launcherHandleInput(LauncherState& s, uint32_t pressed, const LauncherSlots& slots);
// The automatic launch of the auto slot.
void launcherCheckAutoLaunch(LauncherState& s, const char* autoPath);
// A pending command was taken: halted, back to direct mode.
void launcherTakePending(LauncherState& s);
