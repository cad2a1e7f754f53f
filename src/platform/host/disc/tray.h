// The disc tray: which host file or folder is the disc in the drive.
// By default the console root's cdrom.iso (an ISO 9660 image) or, without it,
// its cdrom/ folder; the script harness's `disc` command puts another one in
// or takes the disc out. Every poll of the drive asks again.
#pragma once
#include <string>

// The tray's part of the host's state.
struct TrayState {
  std::string root;          // the console root, whose own disc is the default
  std::string overridePath;  // "" none set, "none" empty drive, else a host path
};

// A host path to use as the disc from now on, "none" for an empty drive, or ""
// to go back to the console root's own disc.
void hostSetDiscOverride(const std::string& pathOrNone);

// The override as set ("" when none).
std::string hostDiscOverride();

// The host path of the disc in the drive, or "" when the drive is empty.
std::string hostCurrentDiscPath();

// The file that overrides the detected disc type: the disc path with its
// extension replaced by ".type" (cdrom.iso and cdrom/ both give cdrom.type).
std::string hostDiscTypePath(const std::string& discPath);

// Where the root's own disc lives (set by hostSetupDisc).
void hostSetDiscRoot(const std::string& root);
