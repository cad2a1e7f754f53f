// Reading a folder of the file service into directory entries.
#pragma once
#include "fs/dir_entry.h"
#include "platform/fileio.h"

// The attribute word for a folder entry of the device, or 0 to skip it.
using EntryKind = unsigned (*)(const IoStat& stat);

// Reads the open folder fd into entries until it ends or `limit` entries are
// held, skipping "." and ".." folders; kind decides folder, file or skip.
// Files take size and sizeHigh; yearOffset is added to both times' years.
// Closes fd. Returns the number of entries written.
int readFolderEntries(int fd, DirEntry* entries, int limit, EntryKind kind, int yearOffset = 0);

// A zeroed entry with a name and an attribute word.
void makeEntry(DirEntry& entry, const char* name, unsigned attr);
