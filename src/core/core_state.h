// The core's part of the console program's state: the settings record and the
// path pad, the start-up values, the launcher's message line, the module
// groups loaded, the strings, the disc type, the network addresses and the clock.
#pragma once
#include "assets/lang_default.h"
#include "core/globals.h"
#include "core/modules.h"
#include "core/net_args.h"
#include "core/settings.h"
#include "core/state_part.h"

struct CoreState {
  SettingsRecord settings{};
  char PathPad[kPathPadCount][kSettingsPathSize] = {};  // the browser's path pad, outside the record
  int startArgc = 0;
  char* startArgv[8] = {};
  char boot_path[kPathSize] = {};        // the normalised start path
  char PathfoldDir[kPathSize] = {};      // the configuration directory, ending in its separator
  BootDevice bootDevice = BootDevice::Unknown;
  char launcherMessage[kPathSize] = {};  // the launcher's message line
  int cnfCount = 1;                      // number of configuration files, from Menu_Pages at start-up

  // The module groups loaded (each tried once), as of the IOP reset numbered
  // flagsResetCount; what loadModuleFileOrImage gave for the mass-storage
  // driver (2 the settings' file, 1 the built-in image, 0 nothing) and the
  // units it serves (10 for the built-in one, else 1).
  ModuleFlags moduleFlags{};
  unsigned flagsResetCount = 0;
  int usbMassOrigin = 0;
  int massUnitCount = 1;
  // Set while a USB driver's own file is being read: a "mass:" file cannot be
  // read before the mass-storage driver runs.
  bool usbDriverLoading = false;

  // The strings in force: 326 texts and a null entry, each null one read as
  // the built-in text (a language load fills them).
  const char* LangTable[kLangCount + 1] = {};

  // The drive's type at the last poll, the one before it, and the refined type
  // (the raw one, or an ESR type on the poll where a patched DVD came in).
  int discRawType = 0;
  int discPrevRawType = 0;
  int discRefinedType = 0;

  // The network adapter's addresses; the addresses, each NUL-terminated, one
  // after the other, and the block's length; "Net Config:  IP NETMASK
  // GATEWAY", copied into the message line by PS2Net.
  char ipAddress[kIpTextSize] = "192.168.0.10";
  char ipNetmask[kIpTextSize] = "255.255.255.0";
  char ipGateway[kIpTextSize] = "192.168.0.1";
  char netArgBlock[48] = {};
  int netArgLength = 0;
  char netStatusText[128] = {};

  // The millisecond clock: running since the platform's time clockStartMicros.
  bool clockRunning = false;
  uint64_t clockStartMicros = 0;
};

inline CoreState& coreState() { return currentPart<CoreState>(); }
