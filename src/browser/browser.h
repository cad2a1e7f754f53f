// The file browser: a full-screen list of one folder of any device, as the
// file manager (mode 0) and as the file chooser of the settings menus, the
// editor and the picture viewer (modes 1 to 15).
#pragma once

// The caller's purpose. Each mode has an extension filter and a set of device
// roots; see modeFilter and buildListing.
enum BrowseMode : int {
  BROWSE_MANAGER = 0,       // the FileBrowser command: "*", file-manager keys and menu
  BROWSE_ELF = 1,           // launch keys and the ESR slot
  BROWSE_USBD_IRX = 2,      // USB host driver file (starts at the root)
  BROWSE_SKIN_JPG = 3,      // skin picture
  BROWSE_GUI_SKIN_JPG = 4,  // launcher skin picture
  BROWSE_USBKBD_IRX = 5,    // USB keyboard driver file (starts at the root)
  BROWSE_KBD_MAP = 6,       // USB keyboard map
  BROWSE_CNF = 7,           // configuration path choices
  BROWSE_ANY = 8,           // any file (OSDSYS slot, skin load, editor Open)
  BROWSE_FOLDER = 9,        // folders only; Start returns the current folder (editor Save As)
  BROWSE_VIEWER_JPG = 10,   // the picture viewer's folder listing
  BROWSE_USBMASS_IRX = 11,  // USB mass-storage driver file (starts at the root)
  BROWSE_LNG = 12,          // language file
  BROWSE_FNT = 13,          // font file
  BROWSE_SAVE_TARGET = 14,  // skin configuration save: Start returns a file or the folder
  BROWSE_NONE = 15,
};
constexpr int kBrowseModeCount = 16;

constexpr int kBrowsePathSize = 1025;

// Runs the browser until the user chooses or leaves.
//  1: a file was chosen; out (kBrowsePathSize bytes) holds its folder and name,
//     or "VRW:/" and its name when R3 chose it;
//  0: modes 9 and 14 ended with Start on a folder; out holds the folder;
// -1: the user left; out is untouched.
// Partition and virtual-card mounts are released before it returns.
int browseFiles(char* out, int mode);
