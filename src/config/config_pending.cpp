// Temporary bodies until the reader and writer of the main file land.
#include <cstdio>
#include <cstring>

#include "config/language.h"
#include "config/locations.h"
#include "config/settings.h"

int cnfNumber = 0;
char cnfFileName[kCnfNameSize] = "PATHFOLD.CNF";

int loadConfig(char* message, const char* fileName) {
  resetSettings();
  std::snprintf(message, 1025, "%s %s", lang(45), fileName);
  return -1;
}

int saveConfig(char* message, const char* fileName) {
  std::snprintf(message, 1025, "%s %s", lang(40), fileName);
  return -1;
}

int resolveVrwPath(char* out, const char* in) {
  std::snprintf(out, 1025, "%s", in);
  return std::strncmp(in, "VRW:/", 5) == 0 ? 0 : -1;
}

void applyCnfPath() {}

void loadLanguage() {
  installDefaultLanguage();
  rebuildCommandStrings();
}
