// Which items of the file-operation menu can be chosen where.
#include <cstring>

#include "browser/file_menu.h"
#include "fs/paths.h"

namespace {

// Both real and virtual cards count as cards, since the path only has to start with "mc" or "vmc".
bool onCard(const char* path) { return hasPrefix(path, "mc") || hasPrefix(path, "vmc"); }

// A place is read-only when its path is on cdfs, or on host while host writing is off. The host
// root is also read-only whenever it lists elflist.txt, even with writing on.
bool readOnlyPlace(const FileMenuPlace& p) {
  if (hasPrefix(p.dir, "cdfs")) return true;
  if (hasPrefix(p.dir, "host") && !p.hostWrite) return true;
  return p.hostElflist && std::strcmp(p.dir, "host:/") == 0;
}

bool rootPlace(const char* dir) { return dir[0] == '\0' || std::strcmp(dir, "hdd0:/") == 0; }

}  // namespace

// Every item starts enabled and each rule below only switches items off, so the rules combine and
// their order does not matter.
void fileMenuEnabled(const FileMenuPlace& p, bool enabled[kFileMenuItems]) {
  for (int i = 0; i < kFileMenuItems; ++i) enabled[i] = true;
  auto off = [&](std::initializer_list<int> items) {
    for (int i : items) enabled[i] = false;
  };
  if (rootPlace(p.dir)) off({MENU_COPY, MENU_MOUNT_VMC0, MENU_MOUNT_VMC1, MENU_GET_SIZE});
  if (readOnlyPlace(p) || rootPlace(p.dir))
    off({MENU_CUT, MENU_PASTE, MENU_MC_PASTE, MENU_PSU_PASTE, MENU_DELETE, MENU_RENAME, MENU_NEW_DIR,
         MENU_NEW_ICON});
  if (p.marked > 0)
    off({MENU_RENAME});
  else if (p.entry && std::strcmp(p.entry->name, "..") == 0)
    off({MENU_COPY, MENU_CUT, MENU_DELETE, MENU_RENAME, MENU_GET_SIZE});
  if ((p.entry && isFolder(*p.entry)) || onCard(p.dir)) off({MENU_MOUNT_VMC0, MENU_MOUNT_VMC1});
  // With a clipboard, MC Paste and PSU Paste stay only when exactly one of source and destination
  // is on a card. For example, host to mc keeps them, while mc to vmc does not.
  if (p.clipboardCount <= 0) {
    off({MENU_PASTE, MENU_MC_PASTE, MENU_PSU_PASTE});
  } else if (onCard(p.clipboardSource) == onCard(p.dir)) {
    off({MENU_MC_PASTE, MENU_PSU_PASTE});
  }
}
