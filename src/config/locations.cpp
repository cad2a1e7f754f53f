// The configuration directory, the main file's name and place.
#include "config/locations.h"

#include <cstdio>
#include <cstring>

#include "config/cnf_reader.h"
#include "config/config_state.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/text_value.h"
#include "fs/paths.h"
#include "fs/vrw_path.h"
#include "platform/fileio.h"

namespace {

constexpr size_t kPath = kSettingsPathSize;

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
  // The bound keeps the result within the kPath buffer, so a path that is already full loses the
  // suffix bytes that do not fit.
  if (startsWith(path, "cdrom")) std::strncat(path, ";1", kPath - 1 - std::strlen(path));
}

// "PTHFOLD" for "PATHFOLD", kept for a single number digit; none for two digits.
bool shortMainName(char* out, size_t size, const char* name) {
  // PATHFOLD.CNF gives PTHFOLD.CNF and PATHFOLD3.CNF gives PTHFOLD3.CNF; PATHFOLD12.CNF and
  // PATHFOLDX.CNF give false.
  if (!startsWith(name, "PATHFOLD")) return false;
  const char* rest = name + 8;
  bool oneDigit = rest[0] >= '0' && rest[0] <= '9' && !(rest[1] >= '0' && rest[1] <= '9');
  if (rest[0] != '.' && !oneDigit) return false;
  formatText(out, size, "PTHFOLD%s", rest);
  return true;
}

// The card of the configuration directory, else the first formatted card.
int configCard() {
  // The card number is the character after "mc", so mc1:/ gives 1.
  if (startsWith(coreState().PathfoldDir, "mc")) return coreState().PathfoldDir[2] - '0';
  return firstFormattedMc();
}

}  // namespace

void formCnfFileName() {
  if (configState().cnfNumber == 0)
    formatText(configState().cnfFileName, sizeof configState().cnfFileName, "PATHFOLD.CNF");
  else
    formatText(configState().cnfFileName, sizeof configState().cnfFileName, "PATHFOLD%i.CNF", configState().cnfNumber);
}

int previousCnfNumber(int number, int count) {
  // Steps back with wrap-around: among 3 files, 0 gives 2 and 2 gives 1.
  int previous = number <= 0 ? count - 1 : number - 1;
  return previous < 0 ? 0 : previous;  // a count of 0 or less still means one file
}

// Steps forward with wrap-around: among 3 files, 2 gives 0.
int followingCnfNumber(int number, int count) { return number + 1 < count ? number + 1 : 0; }

void mainFilePath(char* out, const char* name) {
  formatText(out, kPath, "%s%s", coreState().PathfoldDir, name);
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
  // Only cards 0 and 1 are tried; this path gets no ";1" and is checked without device
  // preparation.
  if (card == 0 || card == 1) {
    formatText(out, kPath, "mc%d:/SYS-CONF/%s", card, name);
    if (fileExists(out)) {
      // A file found on the card makes its SYS-CONF folder the configuration directory, which
      // saveConfig also builds its path from.
      formatText(coreState().PathfoldDir, kPath, "mc%d:/SYS-CONF/", card);
      return 1;
    }
  }
  return 0;
}

void applyCnfPath() {
  if (settings().CNF_Path[0] == '\0') return;
  char prepared[kPath];
  // The prepared path serves only as a check; the unprepared CNF_Path is what gets stored, and a
  // path that cannot be prepared leaves the directory unchanged.
  if (toDevicePath(settings().CNF_Path, prepared) < 0) return;
  formatText(coreState().PathfoldDir, kPath, "%s", settings().CNF_Path);
}
