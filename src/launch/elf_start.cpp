// Leaving for another program: releasing what this one holds, and starting an
// ELF through the loader stage.
#include <cstdio>
#include <cstring>

#include "assets/modules.h"
#include "config/config_file.h"
#include "config/config_state.h"
#include "config/lang_file.h"
#include "config/locations.h"
#include "core/clock.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/settings.h"
#include "fs/partitions.h"
#include "launch/dispatch.h"
#include "loader/loader_image.h"
#include "platform/fileio.h"
#include "platform/iop.h"
#include "platform/kernel.h"
#include "platform/keyboard.h"
#include "platform/pad.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

bool startsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// The partition could not be mounted after everything was released: take it
// all back so the launcher carries on.
void resumeAfterFailedStart() {
  // loadConfig's message goes to a local buffer that is then dropped; the launcher's message line
  // gets the not-found text instead.
  char message[kPathSize];
  // Settings are reset before the file is reloaded. The path, language, pads, keyboard and clock
  // are then brought back, undoing prepareLaunch.
  resetSettings();
  loadConfig(message, configState().cnfFileName);
  applyCnfPath();
  loadLanguage();
  padsInit();
  if (settings().USBKBD_USED) keyboardStart();
  clockStart();
}

}  // namespace

void prepareLaunch() {
  for (int i = 0; i < 2; ++i) {
    screenClear(gsRgbaq(0, 0, 0, 0x80));
    screenPresent();
  }
  padPortClose(1, 0);
  padPortClose(0, 0);
  // The keyboard is ended only if it was started, and the flag is cleared so it is not ended
  // again.
  if (uiState().keyboardStarted) {
    kbdEnd();
    uiState().keyboardStarted = 0;
  }
  clockStop();
}

int startElf(const char* elfPath, const char* partition) {
  // Only a "pfs0:" ELF with an "hdd0:" partition is mounted; any other pair goes straight to the
  // loader.
  if (startsWith(partition, "hdd0:") && startsWith(elfPath, "pfs0:")) {
    int r = fioMount("pfs0:", partition, 1);
    // If the direct mount on "pfs0:" fails, mountOnFirstPoint is tried before giving up.
    if (r < 0) r = mountOnFirstPoint(partition, 1, false);
    if (r < 0) {
      // Everything is taken back before the message is written, and the negative mount result is
      // returned.
      resumeAfterFailedStart();
      std::snprintf(coreState().launcherMessage, sizeof coreState().launcherMessage, "%s %s.", partition, lang(13));
      return r;
    }
    // From now on "host:" names the program's own folder on the partition.
    char folder[kPathSize];
    // The folder is the ELF path up to and including its last slash, so "pfs0:/APPS/X.ELF" gives
    // "pfs0:/APPS/". With no slash it is "pfs0:".
    std::snprintf(folder, sizeof folder, "%s", elfPath);
    char* slash = std::strrchr(folder, '/');
    if (slash) slash[1] = '\0';
    else std::strcpy(folder, "pfs0:");
    // The folder string is fakehost's argument, and its length is passed without the terminator.
    iopRunModuleImage(irxImage(Irx::fakehost), static_cast<int>(std::strlen(folder)), folder, nullptr);
  }
  char elfArg[kPathSize];
  char partitionArg[kPathSize];
  // Both strings are copied into writable local arrays, because argv holds non-const char
  // pointers.
  std::snprintf(elfArg, sizeof elfArg, "%s", elfPath);
  std::snprintf(partitionArg, sizeof partitionArg, "%s", partition);
  char* argv[] = {elfArg, partitionArg, nullptr};
  kernelExecPs2(loaderImage(), 2, argv);
}

void startCardProgram(const char* path) {
  prepareLaunch();
  // The extra 4 bytes hold the "-x " prefix and the terminator.
  char target[kPathSize + 4];
  std::snprintf(target, sizeof target, "-x %s", path);
  char sio2man[] = "-m rom0:SIO2MAN";
  char mcman[] = "-m rom0:MCMAN";
  char mcserv[] = "-m rom0:MCSERV";
  char* argv[] = {sio2man, mcman, mcserv, target, nullptr};
  // The ROM's SIO2MAN, MCMAN and MCSERV modules load in order before the program named by "-x".
  kernelLoadExecPs2("moduleload", 4, argv);
}
