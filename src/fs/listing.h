// Directory listings of every device, the device roots and internal commands
// at the top of the browser, and the state the browser and the sort share.
#pragma once
#include <cstdint>

#include "fs/dir_entry.h"

// The browser's view: ShowMode 0 Filename, 1 Filename + Details, 2 Game Title
// + Details; SortMode 0 none, 1 Filename, 2 Game Title, 3 Timestamp.
extern int ShowMode;
extern int SortMode;

// Set by the listers; both cleared when a listing begins.
extern bool listingSizesValid;
extern bool listingTimesValid;
// The browser's free-space display; a listing of the root or "hdd0:/" turns it off.
extern bool freeSpaceShown;

// USB units: massUnits[i] is '0'+i when unit i answered, else 0.
extern char massUnits[10];
// How many units to probe is massUnitCount (core/modules.h), set by the USB loader.
extern bool massFoundAny;
extern uint64_t massLastProbeMs;
// "host:elflist.txt" exists: the host root lists the lines of that file.
extern bool hostElflist;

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
