// The browser's file-operation menu (R1 in the file manager).
#pragma once
#include <initializer_list>

#include "fs/dir_entry.h"

enum FileMenuItem : int {
  MENU_COPY = 0,
  MENU_CUT,
  MENU_PASTE,
  MENU_MC_PASTE,
  MENU_PSU_PASTE,
  MENU_DELETE,
  MENU_RENAME,
  MENU_NEW_DIR,
  MENU_NEW_ICON,
  MENU_MOUNT_VMC0,
  MENU_MOUNT_VMC1,
  MENU_GET_SIZE,
};
constexpr int kFileMenuItems = 12;

// What the enabling rules look at.
struct FileMenuPlace {
  const char* dir;            // the current folder
  const DirEntry* entry;      // the entry under the cursor
  int marked;                 // number of marked entries
  int clipboardCount;
  const char* clipboardSource;
  bool hostWrite;             // NET_HOSTwrite
  bool hostElflist;           // the host root lists elflist.txt
};

// Fills enabled[0..11] by the menu's rules.
void fileMenuEnabled(const FileMenuPlace& place, bool enabled[kFileMenuItems]);

// Opens the menu over the browser for the entry under the cursor and the
// number of marked entries; returns the chosen item 0..11, 12 when nothing is
// enabled and OK was pressed, or -1 (Triangle or Cancel).
int fileMenu(const char* dir, const DirEntry& entry, int marked = 0);
