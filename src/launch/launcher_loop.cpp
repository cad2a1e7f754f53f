// The launcher loop, one pass per displayed frame.
#include "launch/launcher_loop.h"

#include <cstdio>
#include <cstring>

#include "config/config_file.h"
#include "core/clock.h"
#include "core/disc.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/settings.h"
#include "launch/dispatch.h"
#include "launch/launcher_draw.h"
#include "launch/launcher_state.h"
#include "platform/fileio.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {

// The message line follows the disc in the drive.
void discStatus() {
  pollDiscType();
  if (discRawType == launcher.oldDiscType) return;
  launcher.oldDiscType = discRawType;
  launcher.events |= LAUNCH_EVENT_DISC;
  char* msg = launcherMessage;
  if (discRawType == 0) {
    std::snprintf(msg, kPathSize, "%s ", lang(32));
  } else if (discRawType >= 1 && discRawType <= 4) {
    std::snprintf(msg, kPathSize, "%s == ", lang(33));
  } else {
    std::snprintf(msg, kPathSize, "%s == ", lang(34));
  }
  int index = discTypeIndex(discRefinedType);
  size_t used = std::strlen(msg);
  std::snprintf(msg + used, kPathSize - used, "%s  cdmode==%d  VRW_cdmode==%d  type_ix==%d",
                kDiscTypeNames[index].name, discRawType, discRefinedType, index);
}

// The power-off command checks, a little later, whether the power went.
void powerOffProbe() {
  if (launcher.powerProbeDelay == 0) return;
  if (clockNow() <= launcher.powerProbeRef + static_cast<uint64_t>(launcher.powerProbeDelay)) return;
  launcher.powerProbeDelay = 0;
  int fd = fioOpen("xyz:/imaginary/hypothetical/doesn't.exist", FIO_O_RDONLY);
  if (fd >= 0) fioClose(fd);
}

void draw() {
  if (!Settings->GUI_SKIN_FILE[0]) {
    launcher.rows = drawLauncherList();
  } else if (Settings->Show_Menu) {
    launcher.rows = drawLauncherSkin(screen.tvMode);
  } else {
    bindDefaultSlots();
    screenClear(Settings->GUI_Col_1_ABGR);
  }
}

LauncherSlots currentSlots() {
  LauncherSlots slots{};
  for (int i = 0; i < kLauncherRows; ++i) slots.path[i] = Settings->LK_Path[i];
  slots.leftSet = Settings->LK_Flag[SLOT_Left] != 0;
  slots.rightSet = Settings->LK_Flag[SLOT_Right] != 0;
  slots.skinWithoutMenu = Settings->GUI_SKIN_FILE[0] && !Settings->Show_Menu;
  slots.cnfCount = cnfCount;
  slots.swapKeys = swapKeys != 0;
  return slots;
}

void readInput() {
  padsWaitAny();
  if (!inputPoll()) return;
  if (launcherHandleInput(launcher, pressedMask, currentSlots()) == LauncherAction::ResetSettings) {
    resetSettings();
    screenApplyMode(1);
  }
}

void runPending() {
  char command[kPathSize];
  std::memcpy(command, launcher.pending, kPathSize);
  launcher.pending[0] = '\0';
  launcherTakePending(launcher);
  launchPath(command);
  if (Settings->GUI_SKIN_FILE[0]) {
    skinChoice = 1;
    imageLoad(0, "", 0);
  }
}

}  // namespace

void launcherPass() {
  discStatus();
  powerOffProbe();
  launcherTickTimers(launcher, clockNow());
  if (launcher.events | launcher.previousEvents) draw();
  screenPresent();
  launcher.previousEvents = launcher.events;
  launcher.events = 0;
  if (launcher.delay == 0) readInput();
  launcherCheckAutoLaunch(launcher, Settings->LK_Path[SLOT_auto]);
  if (launcher.pending[0]) runPending();
}

void launcherRestartCountdown() {
  launcher.countdown = launcherCountdownMs(Settings->LK_auto_Timer);
  launcher.countdownRef = clockNow();
}

void launcherArmPowerOffProbe(int delayMs) {
  launcher.powerProbeDelay = delayMs;
  launcher.powerProbeRef = clockNow();
}
