// What each browse mode lists and where it starts.
#include <cstdio>
#include <cstring>

#include "browser/browser_state.h"
#include "fs/paths.h"

namespace {

struct ModeFilter {
  const char* lower;
  const char* upper;
};

// One row per BrowseMode in order, lower and upper case of the same extension.
constexpr ModeFilter kFilters[kBrowseModeCount] = {
    {"*", "*"},     {"elf", "ELF"}, {"irx", "IRX"}, {"jpg", "JPG"}, {"jpg", "JPG"}, {"irx", "IRX"},
    {"kbd", "KBD"}, {"cnf", "CNF"}, {"*", "*"},     {"", ""},       {"jpg", "JPG"}, {"irx", "IRX"},
    {"lng", "LNG"}, {"fnt", "FNT"}, {"*", "*"},     {"", ""},
};

bool validMode(int mode) { return mode >= 0 && mode < kBrowseModeCount; }

}  // namespace

// A mode outside the table gives an empty filter.
const char* modeFilter(int mode) { return validMode(mode) ? kFilters[mode].lower : ""; }
const char* modeFilterUpper(int mode) { return validMode(mode) ? kFilters[mode].upper : ""; }

void startDirectory(int mode, const char* lastDir, const char* miscPrefix, char* out) {
  out[0] = '\0';
  // The three USB driver modes always start at the device list.
  if (mode == BROWSE_USBD_IRX || mode == BROWSE_USBKBD_IRX || mode == BROWSE_USBMASS_IRX) return;
  // From mode 2 on, a non-empty Misc prefix that begins lastDir also sends the call to the device
  // list; otherwise the last folder is reused.
  if (mode >= 2 && miscPrefix[0] && hasPrefix(lastDir, miscPrefix)) return;
  std::snprintf(out, kBrowsePathSize, "%s", lastDir);
}
