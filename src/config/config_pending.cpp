// Temporary bodies until the reader and writer of the main file land.
#include <cstdio>
#include <cstring>

#include "config/language.h"
#include "config/locations.h"
#include "config/settings.h"


void loadLanguage() {
  installDefaultLanguage();
  rebuildCommandStrings();
}
