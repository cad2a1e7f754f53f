// Where the program was started from: the boot device, boot_path and PathfoldDir.
#pragma once
#include <string>

// Fills boot_path, PathfoldDir and bootDevice from the start path (null: unknown, empty).
void classifyStartPath(const char* argv0);

// For a start from a hard-disk partition ("hdd0:PART:pfs:/DIR/FILE"): the
// partition's name; boot_path becomes "hdd0:PART" and PathfoldDir "pfs0:/DIR/".
std::string hddBootPartition();
