// launchPath: the working path's prefix or command decides what happens.
#include "launch/dispatch.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "config/locations.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/elf_check.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "fs/vrw_path.h"
#include "launch/dispatch_internal.h"
#include "platform/cdvd.h"

namespace {

bool startsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// "mass:/X.ELF" → "mass:X.ELF": a first "/" within 7 bytes right after ":" goes.
void dropMassSlash(char* path) {
  // Only a slash fewer than 7 bytes in and right after ':' is removed. For example, "mass0:/A.ELF"
  // becomes "mass0:A.ELF", and later slashes stay.
  char* slash = std::strchr(path, '/');
  if (slash && slash - path < 7 && slash > path && slash[-1] == ':') std::memmove(slash, slash + 1, std::strlen(slash));
}

}  // namespace

void reportNotFound(const char* path) {
  std::snprintf(coreState().launcherMessage, sizeof coreState().launcherMessage, "%s %s.", path, lang(13));
}

void launchCheckedElf(int check, const char* elfPath, const char* partition, const char* shown) {
  // Check 2 means not checked yet. After checkElf, 0 is reported as not found, a negative value as
  // not an ELF (string 162), and any other value starts the program.
  if (check == 2) check = checkElf(elfPath);
  if (check == 0) {
    reportNotFound(shown);
    return;
  }
  if (check < 0) {
    std::snprintf(coreState().launcherMessage, sizeof coreState().launcherMessage, "%s: %s.", lang(162), shown);
    return;
  }
  prepareLaunch();
  startElf(elfPath, partition);
}

void dispatchWorkingPath(char* path) {
  char elf[kPathSize] = "";
  char partition[kPathSize] = "";
  int check = 2;  // not run yet
  const char* shown = path;

  if (startsWith(path, "mc")) {
    std::snprintf(elf, sizeof elf, "%s", path);
    // "mc:" names no card, so card 0 is tried first. If its file is not an ELF, the path switches
    // to card 1 and is left for launchCheckedElf to check. "mc0:" and "mc1:" paths are copied as
    // they are.
    if (path[2] == ':') {
      std::snprintf(elf, sizeof elf, "mc0:%s", path + 3);
      if (checkElf(elf) != 1) elf[2] = '1';
      else check = 1;
    }
    shown = elf;
  } else if (startsWith(path, "vmc")) {
    // The digit after "vmc" picks unit 0 or 1. Any other digit, or an unmounted unit, is reported
    // as not found.
    int unit = path[3] - '0';
    if ((unit != 0 && unit != 1) || !fsState().vmcUnits[unit].mounted) {
      reportNotFound(path);
      return;
    }
    std::snprintf(elf, sizeof elf, "%s", path);
  } else if (startsWith(path, "hdd0:/")) {
    loadHddModules();
    check = checkElf(path);
    if (check == 1) {
      // Only a checked ELF is split, at the first slash after "hdd0:/". For example,
      // "hdd0:/GAME/BOOT.ELF" gives partition "hdd0:GAME" and ELF "pfs0:/BOOT.ELF".
      const char* name = path + 6;
      const char* rest = std::strchr(name, '/');
      std::snprintf(partition, sizeof partition, "hdd0:%.*s", static_cast<int>(rest - name), name);
      std::snprintf(elf, sizeof elf, "pfs0:%s", rest);
    }
  } else if (startsWith(path, "mass")) {
    loadUsbMass();
    // The check runs on the path as given, before dropMassSlash edits the copy.
    check = checkElf(path);
    std::snprintf(elf, sizeof elf, "%s", path);
    dropMassSlash(elf);
  } else if (startsWith(path, "host:")) {
    probeHost();
    char rest[kPathSize];
    // One slash after "host:" is skipped, so "host:/X.ELF" and "host:X.ELF" both become
    // "host:X.ELF" before hostSlashes; check stays 2.
    std::snprintf(rest, sizeof rest, "host:%s", path + (path[5] == '/' ? 6 : 5));
    hostSlashes(elf, rest);
    shown = elf;
  } else if (strcasecmp(path, commandString(&settings(), CMD_OSDSYS)) == 0) {
    runSystemMenu();
    return;
  } else if (strcasecmp(path, commandString(&settings(), CMD_PS2Disc)) == 0) {
    // When the disc command has put the ESR program into path, that path goes through the
    // dispatcher again.
    if (runDiscCommand(path)) dispatchWorkingPath(path);
    return;
  } else if (int cmd = internalCommandOf(path); cmd >= 0) {
    runInternalCommand(cmd);
    return;
  } else if (startsWith(path, "cdfs")) {
    loadCdvdModules();
    cdfsFlushCache();
    // For "cdfs" paths, the CDVD modules are loaded, the cache is flushed and cdfsDiskReady is
    // called before the ELF is checked at launch.
    cdfsDiskReady(0);
    std::snprintf(elf, sizeof elf, "%s", path);
  } else if (startsWith(path, "rom")) {
    std::snprintf(elf, sizeof elf, "%s", path);
  } else {
    reportNotFound(path);
    return;
  }
  launchCheckedElf(check, elf, partition, shown);
}

void launchPath(const char* command) {
  if (!command || !command[0]) return;
  // The command is resolved into this local buffer, which dispatchWorkingPath may edit in place.
  char path[kPathSize];
  if (resolveVrwPath(path, command) == 0) return;  // a "VRW:/" file that is nowhere
  dispatchWorkingPath(path);
}
