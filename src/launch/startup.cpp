// The program's entry: start-up in its order, then the launcher loop for ever.
#include <cstdio>
#include <cstring>

#include "browser/browser.h"
#include "browser/browser_shared.h"
#include "config/config_file.h"
#include "config/config_state.h"
#include "config/ipconfig.h"
#include "config/lang_file.h"
#include "config/locations.h"
#include "core/clock.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "core/start_path.h"
#include "fs/listing.h"
#include "launch/connect_layers.h"
#include "launch/console_state.h"
#include "launch/dispatch.h"
#include "launch/entry.h"
#include "launch/launch_state.h"
#include "launch/launcher_loop.h"
#include "launch/launcher_state.h"
#include "launch/region.h"
#include "platform/fileio.h"
#include "platform/gs.h"
#include "platform/iop.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/text.h"
#include "ui/ui_state.h"

namespace {

// Copies src into a path-sized field and always terminates it. strncpy leaves no terminator when
// src has kPathSize - 1 characters or more, so the last byte is set by hand and the text is cut at
// kPathSize - 1 characters.
void copyText(char* dst, const char* src) {
  std::strncpy(dst, src, kPathSize - 1);
  dst[kPathSize - 1] = '\0';
}

// Sets the main configuration file name, then loads that file, with loadConfig's message going to
// the launcher's message line. A hard-disk partition start runs this twice: once during start-up
// and again after the partition is mounted.
void loadMainConfig() {
  std::snprintf(configState().cnfFileName, sizeof configState().cnfFileName, "%s", "PATHFOLD.CNF");
  loadConfig(coreState().launcherMessage, configState().cnfFileName);
}

// A start from a hard-disk partition: mount it on "pfs0:" (the system
// partition when that fails) and load the configuration found there.
void mountBootPartition() {
  hddBootPartition();
  loadHddModules();
  // A negative result means boot_path could not be mounted. The fallback points boot_path and
  // PathfoldDir at the system partition and mounts again, and the result of that second mount is
  // not checked.
  if (mountOnFirstPoint(coreState().boot_path, 0, false) < 0) {
    copyText(coreState().boot_path, "hdd0:__sysconf");
    copyText(coreState().PathfoldDir, "pfs0:/FMCB/");
    mountOnFirstPoint(coreState().boot_path, 0, false);
  }
  loadMainConfig();
}

void startUp(int argc, char** argv) {
  coreState().startArgc = argc;
  // Keeps at most eight start arguments and sets the unused slots to null. startArgc still holds
  // the full count, so it can be larger than the number of slots filled.
  for (int i = 0; i < 8; ++i) coreState().startArgv[i] = i < argc ? argv[i] : nullptr;
  iopReset();
  loadBaseModules();
  installDefaultLanguage();
  coreState().PathfoldDir[0] = '\0';
  // PathfoldDir is emptied just before the start path is classified. argv[0] is passed only when
  // there is one; with no arguments the call gets null.
  classifyStartPath(argc > 0 ? argv[0] : nullptr);
  browserShared().lastBrowseDir[0] = '\0';
  screenSetRegion(consoleRegion().letter);
  buildOsdsysPath();
  loadMainConfig();
  // Device drivers that depend on the boot device are loaded only for that device: the USB
  // mass-storage modules, or the IP configuration and the host probe.
  if (coreState().bootDevice == BootDevice::UsbMass) {
    loadUsbMass();
  } else if (coreState().bootDevice == BootDevice::NetHost) {
    loadIpConfig();
    probeHost();
  }
  screenInit(kScreenModes[screenRegionMode()].gsMode);
  screenApplyMode(0);
  screenClear(0);
  fontLoad("");
  // Only a hard-disk start whose PathfoldDir begins with "hdd" mounts the partition and reloads
  // the configuration. By then the screen and the first font are already set up.
  if (coreState().bootDevice == BootDevice::HardDisk && std::strncmp(coreState().PathfoldDir, "hdd", 3) == 0) mountBootPartition();
  // These copies are taken after any partition reload, so they hold the values of the
  // configuration that finally loaded.
  coreState().cnfCount = settings().Menu_Pages;
  uiState().swapKeys = settings().GUI_Swap_Keys;
  loadIpConfig();
  loadCdvdModules();
  clockStart();
  padsInit();
  keyboardStart();
  clockStart();
  launcherStartTimers(launcher(), settings().Init_Delay, settings().LK_auto_Timer, clockNow());
  loadLanguage();
  fontLoad(settings().FONT_FILE);
  // A non-empty skin file name selects skin choice 1 before the image is loaded.
  if (settings().GUI_SKIN_FILE[0]) uiState().skinChoice = 1;
  imageLoad(0, "", 0);
  screenClear(0);
  applyCnfPath();
  // The launcher starts with no pending launch, oldDiscType at -1 and only the first-pass event
  // set.
  launcher().pending[0] = '\0';
  launcher().oldDiscType = -1;
  launcher().events = LAUNCH_EVENT_FIRST;
}

}  // namespace

int consoleMain(int argc, char** argv) {
  // connectLayers runs before startUp, so every start-up step sees the layers already connected.
  // The loop has no exit, so the state scope lasts for the whole run.
  ConsoleStateScope state;  // for the whole run: the launcher loop never returns
  connectLayers();
  startUp(argc, argv);
  for (;;) launcherPass();
}
