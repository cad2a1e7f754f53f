// The disc's SYSTEM.CNF: a PlayStation 2 game names its program in BOOT2, a
// PlayStation game in BOOT; a few PlayStation discs have no such file.
#include <cstdlib>
#include <cstring>

#include "config/cnf_reader.h"
#include "config/locations.h"
#include "core/disc.h"
#include "core/modules.h"
#include "fs/vrw_path.h"

char discBoot[kPathSize];
char discBoot2[kPathSize];
char discVer[10];

namespace {

void append(char* field, size_t size, const char* value) {
  size_t used = std::strlen(field);
  if (used + 1 >= size) return;
  std::strncat(field, value, size - 1 - used);
}

}  // namespace

int readSystemCnf() {
  loadCdvdModules();
  int kind = DISC_KIND_NONE;
  discBoot[0] = discBoot2[0] = discVer[0] = '\0';
  char* text = readCnfText("cdrom0:\\SYSTEM.CNF;1");
  if (text) {
    char* cursor = text;
    char* key;
    char* value;
    while (nextCnfPair(&cursor, &key, &value)) {
      if (std::strcmp(key, "BOOT") == 0) append(discBoot, sizeof discBoot, value);
      else if (std::strcmp(key, "BOOT2") == 0) append(discBoot2, sizeof discBoot2, value);
      else if (std::strcmp(key, "VER") == 0) append(discVer, sizeof discVer, value);
    }
    std::free(text);
    if (discBoot2[0]) kind = DISC_KIND_PS2;
    else if (discBoot[0]) kind = DISC_KIND_PS1;
  }
  if (!discBoot[0]) std::strcpy(discBoot, "???");
  if (!discVer[0]) std::strcpy(discVer, "???");
  if (!text) {
    if (fileExists("cdrom0:\\PSXMYST\\MYST.CCS;1")) {
      std::strcpy(discBoot, "SLPS_000.24");
      kind = DISC_KIND_PS1;
    } else if (fileExists("cdrom0:\\CDROM\\LASTPHOT\\ALL_C.NBN;1")) {
      std::strcpy(discBoot, "SLPS_000.65");
      kind = DISC_KIND_PS1;
    } else if (fileExists("cdrom0:\\PSX.EXE;1")) {
      kind = DISC_KIND_PS1;
    }
  }
  return kind;
}
