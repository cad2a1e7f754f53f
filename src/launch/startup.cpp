// The program's entry: start-up in its order, then the launcher loop for ever.
#include <cstdio>
#include <cstring>

#include "browser/browser.h"
#include "config/config_file.h"
#include "config/ipconfig.h"
#include "config/lang_file.h"
#include "config/locations.h"
#include "core/clock.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "core/start_path.h"
#include "fs/listing.h"
#include "launch/connect_layers.h"
#include "launch/dispatch.h"
#include "launch/entry.h"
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

namespace {

void copyText(char* dst, const char* src) {
  std::strncpy(dst, src, kPathSize - 1);
  dst[kPathSize - 1] = '\0';
}

void loadMainConfig() {
  std::snprintf(cnfFileName, sizeof cnfFileName, "%s", "PATHFOLD.CNF");
  loadConfig(launcherMessage, cnfFileName);
}

// A start from a hard-disk partition: mount it on "pfs0:" (the system
// partition when that fails) and load the configuration found there.
void mountBootPartition() {
  hddBootPartition();
  loadHddModules();
  fioUmount("pfs0:");
  if (fioMount("pfs0:", boot_path, 0) < 0) {
    copyText(boot_path, "hdd0:__sysconf");
    copyText(PathfoldDir, "pfs0:/FMCB/");
    fioMount("pfs0:", boot_path, 0);
  }
  loadMainConfig();
}

void startUp(int argc, char** argv) {
  startArgc = argc;
  for (int i = 0; i < 8; ++i) startArgv[i] = i < argc ? argv[i] : nullptr;
  iopReset();
  loadBaseModules();
  installDefaultLanguage();
  PathfoldDir[0] = '\0';
  classifyStartPath(argc > 0 ? argv[0] : nullptr);
  lastBrowseDir[0] = '\0';
  screenSetRegion(consoleRegion().letter);
  buildOsdsysPath();
  loadMainConfig();
  if (bootDevice == BootDevice::UsbMass) {
    loadUsbMass();
  } else if (bootDevice == BootDevice::NetHost) {
    loadIpConfig();
    probeHost();
  }
  screenInit(kScreenModes[screenRegionMode()].gsMode);
  screenApplyMode(0);
  screenClear(0);
  fontLoad("");
  if (bootDevice == BootDevice::HardDisk && std::strncmp(PathfoldDir, "hdd", 3) == 0) mountBootPartition();
  cnfCount = Settings->Menu_Pages;
  swapKeys = Settings->GUI_Swap_Keys;
  loadIpConfig();
  loadCdvdModules();
  clockStart();
  padsInit();
  keyboardStart();
  clockStart();
  launcherStartTimers(launcher, Settings->Init_Delay, Settings->LK_auto_Timer, clockNow());
  loadLanguage();
  fontLoad(Settings->FONT_FILE);
  if (Settings->GUI_SKIN_FILE[0]) skinChoice = 1;
  imageLoad(0, "", 0);
  screenClear(0);
  applyCnfPath();
  launcher.pending[0] = '\0';
  launcher.oldDiscType = -1;
  launcher.events = LAUNCH_EVENT_FIRST;
}

}  // namespace

int consoleMain(int argc, char** argv) {
  connectLayers();
  startUp(argc, argv);
  for (;;) launcherPass();
}
