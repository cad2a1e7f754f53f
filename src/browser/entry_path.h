// The path of an entry as its device takes it.
#pragma once
#include "fs/dir_entry.h"

// directory + entry's name (and '/' for a folder when withSlash), shortened to
// the device's limit and host-converted; on the hard disk the path on the
// partition's mount point. out: kPathBytes. -1 when the partition cannot be
// mounted or the path does not fit, else 0.
int entryDevicePath(const char* directory, const DirEntry& entry, bool withSlash, char* out);

// directory + name (the user's path, not converted); false when it does not fit.
bool joinPath(char* out, const char* directory, const char* name, const char* suffix = "");

// Port of a memory-card path ("mc0:" 0, "mc1:" 1).
int cardPort(const char* path);
// Waits for the card library's request and returns its result.
int cardWait();
// Flushes the virtual card the path names.
void flushVirtualCard(const char* path);
