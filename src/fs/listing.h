// Directory listings of every device, the device roots and internal commands
// at the top of the browser. The state the browser and the sort share (view
// and sort modes, what the last listing knew, the USB units probed) is the
// file layer's part of the program's state, fs/fs_state.h.
#pragma once
#include <cstdint>

#include "fs/dir_entry.h"

// Fills entries (room for kMaxDeviceEntries; the disc lister may write one
// more) with the folder at path; returns the count, 0 for unknown devices.
int listDevice(const char* path, DirEntry* entries);
// The browser's listing of path for a BrowseMode (entries: kMaxListing).
int buildListing(const char* path, const char* filter, DirEntry* entries, int mode);

int listMemoryCard(const char* path, DirEntry* entries);
int listHardDisk(const char* path, DirEntry* entries);
int listMass(const char* path, DirEntry* entries);
int listVirtualCard(const char* path, DirEntry* entries);
int listDisc(const char* path, DirEntry* entries);
int listHost(const char* path, DirEntry* entries);

void probeMassUnits();
void probeHost();
