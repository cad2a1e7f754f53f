// The PS2Disc command: a PlayStation 2 game by its BOOT2 program, a PlayStation
// game through the console's PlayStation mode, an ESR disc through the ESR
// program, a video DVD through a DVD player.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "config/locations.h"
#include "core/core_state.h"
#include "core/disc.h"
#include "core/language.h"
#include "core/settings.h"
#include "fs/vrw_path.h"
#include "launch/dispatch.h"
#include "launch/dispatch_internal.h"
#include "launch/launch_state.h"
#include "launch/region.h"
#include "launch/system_cnf.h"
#include "platform/cdvd.h"
#include "platform/debug.h"
#include "platform/iop.h"
#include "platform/kernel.h"
#include "ui/screen.h"

namespace {

// The disc type is shown in hex; for example, type 20 appears as "CDVD 0x14".
void reportDiscFailure(int type) {
  std::snprintf(coreState().launcherMessage, sizeof coreState().launcherMessage, "%s => %s CDVD 0x%02X", lang(15), lang(30), type);
}

// The player in the console's ROM: the encrypted module's region letter
// (0 for the letterless one), or -1 when none loads.
int loadRomPlayerModule() {
  // The eight lettered modules are tried in order, then at i == 8 the name without a letter; the
  // first that loads wins.
  static const char kLetters[] = "ACEJMORU";
  for (int i = 0; i <= 8; ++i) {
    char path[16] = "rom1:EROMDRV";
    // Index 12 is the byte just after "rom1:EROMDRV", where the letter goes.
    if (i < 8) path[12] = kLetters[i];
    if (iopLoadModule(path, 0, nullptr) >= 0) return i < 8 ? kLetters[i] : 0;
  }
  return -1;
}

void runDvdPlayer(int type) {
  if (iopLoadModule("rom0:ADDDRV", 0, nullptr) < 0) {
    std::snprintf(coreState().launcherMessage, sizeof coreState().launcherMessage, "DVD-Video %s", lang(30));
    return;
  }
  // When letter > 0, the letter replaces the last byte of the key and exec names. When it is 0,
  // the key loses its trailing "A" and "DVDPLA" becomes "DVDELF". When it is -1, neither name
  // changes.
  int letter = loadRomPlayerModule();
  char key[32] = "-k rom1:EROMDRVA";
  char udf[] = "-m erom0:UDFIO";
  char exec[32] = "-x erom0:DVDPLA";
  if (letter > 0) {
    key[std::strlen(key) - 1] = static_cast<char>(letter);
    exec[std::strlen(exec) - 1] = static_cast<char>(letter);
  } else if (letter == 0) {
    key[std::strlen(key) - 1] = '\0';
    std::strcpy(exec + std::strlen(exec) - 3, "ELF");
  }

  char player[kPathSize] = "mc0:/BREXEC-DVDPLAYER/dvdplayer.elf";
  // Byte 6 is the "R" of "BREXEC", replaced by the region letter; for example, a letter 'A' gives
  // "mc0:/BAEXEC-DVDPLAYER/dvdplayer.elf".
  player[6] = consoleRegion().letter;
  bool onCard = false;
  // Card 0 is tried before card 1, and player keeps the digit of the card where the file was
  // found.
  for (char card : {'0', '1'}) {
    player[2] = card;
    if ((onCard = fileExists(player))) break;
  }
  if (onCard) startCardProgram(player);
  // The ROM player is tried only when some EROMDRV module loaded. If no start took over, the
  // failure is reported.
  if (letter >= 0) {
    prepareLaunch();
    char* argv[] = {key, udf, exec, nullptr};
    kernelLoadExecPs2("moduleload2 rom1:UDNL rom1:DVDCNF", 3, argv);
  }
  reportDiscFailure(type);
}

}  // namespace

bool runDiscCommand(char* path) {
  statusShow(lang(29));
  // readSystemCnf fills the launch part's disc fields that both disc starts pass on.
  int kind = readSystemCnf();
  if (kind == DISC_KIND_PS2) {
    // Check 2 makes launchCheckedElf verify the BOOT2 program first; whatever happens, no path is
    // returned for dispatch.
    launchCheckedElf(2, launchState().discBoot2, "", launchState().discBoot2);
    return false;
  }
  // If the PlayStation start returns, control falls through to the disc-type query and its report.
  if (kind == DISC_KIND_PS1) {
    prepareLaunch();
    char* argv[] = {launchState().discBoot, launchState().discVer, nullptr};
    kernelLoadExecPs2("rom0:PS1DRV", 2, argv);
  }
  int type = discTypeQuery();
  if (type == CDVD_TYPE_DVDVIDEO) {
    int r = Check_ESR_Disc();
    dbgPrintf("Check_ESR_Disc => %d\n", r);
    // A positive ESR check puts the ESR program into path. The ESR slot's path is used only when
    // its flag is 1 and the path is not empty; otherwise "mc:/BOOT/ESR.ELF" is used. The caller
    // then dispatches it.
    if (r > 0) {
      const char* esr = settings().LK_Path[SLOT_ESR];
      std::snprintf(path, kPathSize, "%s",
                    settings().LK_Flag[SLOT_ESR] == 1 && esr[0] ? esr : "mc:/BOOT/ESR.ELF");
      return true;
    }
    runDvdPlayer(type);
  } else if (type == CDVD_TYPE_CDDA) {
    std::snprintf(coreState().launcherMessage, sizeof coreState().launcherMessage, "CDDA %s", lang(30));
  } else {
    reportDiscFailure(type);
  }
  return false;
}
