// The launcher loop, one pass per displayed frame.
#include "launch/launcher_loop.h"

#include <cstdio>
#include <cstring>

#include "config/config_file.h"
#include "core/clock.h"
#include "core/core_state.h"
#include "core/disc.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/settings.h"
#include "launch/dispatch.h"
#include "launch/launch_state.h"
#include "launch/launcher_draw.h"
#include "launch/launcher_state.h"
#include "platform/fileio.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

// The message line follows the disc in the drive.
void discStatus() {
  pollDiscType();
  // Only a change of raw type rewrites the message and raises the disc event, so the screen
  // redraws once per change.
  if (coreState().discRawType == launcher().oldDiscType) return;
  launcher().oldDiscType = coreState().discRawType;
  launcher().events |= LAUNCH_EVENT_DISC;
  char* msg = coreState().launcherMessage;
  // Raw type 0, raw types 1 to 4 and any other value each take a different language string as
  // prefix.
  if (coreState().discRawType == 0) {
    std::snprintf(msg, kPathSize, "%s ", lang(32));
  } else if (coreState().discRawType >= 1 && coreState().discRawType <= 4) {
    std::snprintf(msg, kPathSize, "%s == ", lang(33));
  } else {
    std::snprintf(msg, kPathSize, "%s == ", lang(34));
  }
  int index = discTypeIndex(coreState().discRefinedType);
  // The details are appended after the prefix, within the bytes that are left.
  size_t used = std::strlen(msg);
  std::snprintf(msg + used, kPathSize - used, "%s  cdmode==%d  VRW_cdmode==%d  type_ix==%d",
                kDiscTypeNames[index].name, coreState().discRawType, coreState().discRefinedType, index);
}

// The power-off command checks, a little later, whether the power went.
void powerOffProbe() {
  if (launcher().powerProbeDelay == 0) return;
  // Runs on the first pass after the armed delay has fully passed; disarming before the open makes
  // it run once per arming.
  if (clockNow() <= launcher().powerProbeRef + static_cast<uint64_t>(launcher().powerProbeDelay)) return;
  launcher().powerProbeDelay = 0;
  int fd = fioOpen("xyz:/imaginary/hypothetical/doesn't.exist", FIO_O_RDONLY);
  if (fd >= 0) fioClose(fd);
}

void draw() {
  if (!settings().GUI_SKIN_FILE[0]) {
    // No skin gives the text list. A skin with Show_Menu off draws only the background, but the
    // default slots are still bound so their buttons work.
    launcher().rows = drawLauncherList();
  } else if (settings().Show_Menu) {
    launcher().rows = drawLauncherSkin(screen().tvMode);
  } else {
    bindDefaultSlots();
    screenClear(settings().GUI_Col_1_ABGR);
  }
}

LauncherSlots currentSlots() {
  LauncherSlots slots{};
  // These are pointers into the settings' path arrays, not copies.
  for (int i = 0; i < kLauncherRows; ++i) slots.path[i] = settings().LK_Path[i];
  slots.leftSet = settings().LK_Flag[SLOT_Left] != 0;
  slots.rightSet = settings().LK_Flag[SLOT_Right] != 0;
  slots.skinWithoutMenu = settings().GUI_SKIN_FILE[0] && !settings().Show_Menu;
  slots.cnfCount = coreState().cnfCount;
  slots.swapKeys = uiState().swapKeys != 0;
  return slots;
}

void readInput() {
  padsWaitAny();
  if (!inputPoll()) return;
  // Select with Start resets the settings and reapplies screen mode 1.
  if (launcherHandleInput(launcher(), uiState().pressedMask, currentSlots()) == LauncherAction::ResetSettings) {
    resetSettings();
    screenApplyMode(1);
  }
}

void runPending() {
  char command[kPathSize];
  // The text is copied and pending cleared before launchPath, and the launcher is halted in direct
  // mode, so after launchPath returns no launch repeats and the countdown stays stopped.
  std::memcpy(command, launcher().pending, kPathSize);
  launcher().pending[0] = '\0';
  launcherTakePending(launcher());
  launchPath(command);
  if (settings().GUI_SKIN_FILE[0]) {
    uiState().skinChoice = 1;
    imageLoad(0, "", 0);
  }
}

}  // namespace

void launcherPass() {
  discStatus();
  powerOffProbe();
  launcherTickTimers(launcher(), clockNow());
  // Events of this pass or the previous one cause a draw, so each change is drawn on two passes.
  if (launcher().events | launcher().previousEvents) draw();
  screenPresent();
  launcher().previousEvents = launcher().events;
  launcher().events = 0;
  // Input is read only after the start-up delay. The auto check comes after it, so a key that
  // halts or enters cursor mode stops the automatic launch in the same pass.
  if (launcher().delay == 0) readInput();
  launcherCheckAutoLaunch(launcher(), settings().LK_Path[SLOT_auto]);
  if (launcher().pending[0]) runPending();
}

void launcherRestartCountdown() {
  launcher().countdown = launcherCountdownMs(settings().LK_auto_Timer);
  launcher().countdownRef = clockNow();
}

void launcherArmPowerOffProbe(int delayMs) {
  launcher().powerProbeDelay = delayMs;
  launcher().powerProbeRef = clockNow();
}
