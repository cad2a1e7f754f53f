// Temporary body until the paste engine lands.
#include <cstdio>

#include "browser/browser_state.h"
#include "browser/paste.h"
#include "config/language.h"

int PasteMode = 0;

int pasteClipboard(char* status, const char*) {
  std::snprintf(status, kStatusTextSize, "%s", lang(177));
  return -1;
}
