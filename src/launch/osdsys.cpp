// The console's own system menu, started from the memory card by the kernel.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/modules.h"
#include "core/settings.h"
#include "fs/partitions.h"
#include "launch/dispatch.h"
#include "launch/dispatch_internal.h"
#include "launch/launch_state.h"
#include "launch/region.h"
#include "platform/fileio.h"

namespace {

// The system menu's file name for the ROM's region character and version.
const char* osdsysFileName(char region, const char* version) {
  // Four region and version pairs name older menu files; every other console gets osdmain.elf.
  if (region == 'E' && std::strncmp(version, "0120", 4) == 0) return "osd130.elf";
  if (region == 'A' && std::strncmp(version, "0110", 4) == 0) return "osd120.elf";
  if (region == 'J' && std::strncmp(version, "0100", 4) == 0) return "osdsys.elf";
  if (region == 'J' && std::strncmp(version, "0101", 4) == 0) return "osd110.elf";
  return "osdmain.elf";
}

}  // namespace

void buildOsdsysPath() {
  const ConsoleRegion& region = consoleRegion();
  // The fifth ROMVER character is the region character; a version of four characters or fewer
  // gives '\0' and so osdmain.elf.
  char raw = std::strlen(region.romVersion) > 4 ? region.romVersion[4] : '\0';
  std::snprintf(launchState().osdsysPath, sizeof launchState().osdsysPath, "mc:/B%cEXEC-SYSTEM/%s", region.letter,
                osdsysFileName(raw, region.romVersion));
}

void runSystemMenu() {
  const char* configured = settings().LK_Path[SLOT_OSDSYS];
  // The configured path is used only when its flag is exactly 1 and the path is not empty.
  const char* path = settings().LK_Flag[SLOT_OSDSYS] == 1 && configured[0] ? configured : launchState().osdsysPath;
  loadHddModules();
  // For a menu kept on the system partition ("pfs0:/...").
  mountOnFirstPoint("hdd0:__system", 1, false);

  char opened[kPathSize];
  std::snprintf(opened, sizeof opened, "%s", path);
  int fd = fioOpen(opened, FIO_O_RDONLY);
  // A plain mc: path that fails is retried as mc0: and then mc1:, for example mc:/A/B.ELF as
  // mc0:/A/B.ELF; the loop stops at the first open that succeeds.
  for (char card : {'0', '1'}) {
    if (fd >= 0 || std::strncmp(path, "mc:", 3) != 0) break;
    std::snprintf(opened, sizeof opened, "mc%c:%s", card, path + 3);
    fd = fioOpen(opened, FIO_O_RDONLY);
  }
  if (fd < 0) {
    // The report names the path as configured, not the card variants.
    reportNotFound(path);
    return;
  }
  fioClose(fd);
  // opened holds the name that opened, card number included.
  startCardProgram(opened);
}
