// The configuration directory, the main file's name and place, and "VRW:/".
#include "config/locations.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "config/cnf_reader.h"
#include "core/globals.h"
#include "core/modules.h"
#include "core/settings.h"
#include "core/text_value.h"
#include "fs/paths.h"
#include "platform/fileio.h"

int cnfNumber = 0;
char cnfFileName[kCnfNameSize] = "PATHFOLD.CNF";

namespace {

constexpr size_t kPath = kSettingsPathSize;
constexpr int kHddStatus = 0x4807;  // 0 ready, 1 unformatted, 2 locked, 3 no drive

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Prepared for its device and open for reading.
bool preparedFileOpens(const char* path) {
  char prepared[kPath];
  if (toDevicePath(path, prepared) < 0) return false;
  return fileExists(prepared);
}

void appendDiscVersion(char* path) {
  if (startsWith(path, "cdrom")) std::strncat(path, ";1", kPath - 1 - std::strlen(path));
}

// "PTHFOLD" for "PATHFOLD", kept for a single number digit; none for two digits.
bool shortMainName(char* out, size_t size, const char* name) {
  if (!startsWith(name, "PATHFOLD")) return false;
  const char* rest = name + 8;
  bool oneDigit = rest[0] >= '0' && rest[0] <= '9' && !(rest[1] >= '0' && rest[1] <= '9');
  if (rest[0] != '.' && !oneDigit) return false;
  formatText(out, size, "PTHFOLD%s", rest);
  return true;
}

// The card of the configuration directory, else the first formatted card.
int configCard() {
  if (startsWith(PathfoldDir, "mc")) return PathfoldDir[2] - '0';
  return firstFormattedMc();
}

// Whether a hard disk answers at all: without one nothing is mounted.
bool diskAnswers() {
  int status = fioDevctl("hdd0:", kHddStatus, nullptr, 0, nullptr, 0);
  return status >= 0 && status != 3;
}

// "hdd0:__sysconf" on "pfs0:", left mounted for the path that is handed out.
// Once mounted here, a later mount finds the mount point busy with it.
bool mountSysconf() {
  static bool mountedHere = false;
  int result = fioMount("pfs0:", "hdd0:__sysconf", 0);
  if (result >= 0) mountedHere = true;
  return result >= 0 || (result == FIO_EBUSY && mountedHere);
}

bool tryCandidate(char* out, const char* candidate) {
  if (!fileExists(candidate)) return false;
  formatText(out, kPath, "%s", candidate);
  return true;
}

}  // namespace

void formCnfFileName() {
  if (cnfNumber == 0)
    formatText(cnfFileName, sizeof cnfFileName, "PATHFOLD.CNF");
  else
    formatText(cnfFileName, sizeof cnfFileName, "PATHFOLD%i.CNF", cnfNumber);
}

int previousCnfNumber(int number, int count) {
  int previous = number <= 0 ? count - 1 : number - 1;
  return previous < 0 ? 0 : previous;  // a count of 0 or less still means one file
}

int followingCnfNumber(int number, int count) { return number + 1 < count ? number + 1 : 0; }

bool fileExists(const char* path) {
  int fd = fioOpen(path, FIO_O_RDONLY);
  if (fd < 0) return false;
  fioClose(fd);
  return true;
}

namespace {

int resolveVrw(char* out, const char* in, bool loadDisk) {
  char copy[kPath];
  formatText(copy, sizeof copy, "%s", in);  // out may be in itself
  if (!startsWith(copy, "VRW:/")) {
    formatText(out, kPath, "%s", copy);
    return -1;
  }
  const char* rest = copy + 5;
  char candidate[kPath];

  formatText(candidate, sizeof candidate, "%s%s", PathfoldDir, rest);
  if (tryCandidate(out, candidate)) return 1;

  if (loadDisk) loadHddModules();
  if (moduleFlags.hddSet && diskAnswers() && mountSysconf()) {
    formatText(candidate, sizeof candidate, "pfs0:/FMCB/%s", rest);
    if (tryCandidate(out, candidate)) return 1;
  }

  int first = startsWith(PathfoldDir, "mc1") ? 1 : 0;
  for (int card : {first, 1 - first}) {
    formatText(candidate, sizeof candidate, "mc%d:/SYS-CONF/%s", card, rest);
    if (tryCandidate(out, candidate)) return 1;
  }
  formatText(out, kPath, "%s", copy);
  return 0;
}

}  // namespace

int resolveVrwPath(char* out, const char* in) { return resolveVrw(out, in, true); }

int resolveVrwPathLoaded(char* out, const char* in) { return resolveVrw(out, in, false); }

void mainFilePath(char* out, const char* name) {
  formatText(out, kPath, "%s%s", PathfoldDir, name);
  appendDiscVersion(out);
}

int locateMainFile(char* out, const char* name) {
  mainFilePath(out, name);
  if (preparedFileOpens(out)) return 1;

  char shortName[kCnfNameSize];
  if (shortMainName(shortName, sizeof shortName, name)) {
    mainFilePath(out, shortName);
    if (preparedFileOpens(out)) return 1;
  }

  int card = configCard();
  if (card == 0 || card == 1) {
    formatText(out, kPath, "mc%d:/SYS-CONF/%s", card, name);
    if (fileExists(out)) {
      formatText(PathfoldDir, kPath, "mc%d:/SYS-CONF/", card);
      return 1;
    }
  }
  return 0;
}

void applyCnfPath() {
  if (Settings->CNF_Path[0] == '\0') return;
  char prepared[kPath];
  if (toDevicePath(Settings->CNF_Path, prepared) < 0) return;
  formatText(PathfoldDir, kPath, "%s", Settings->CNF_Path);
}
