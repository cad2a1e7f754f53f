// Deleting, renaming, making folders and measuring, each the way its device
// wants it (card library on memory cards, the mounted partition on the hard
// disk, flushes on virtual cards, descriptor controls on host and USB).
#pragma once
#include <cstdint>

#include "fs/dir_entry.h"

// entry inside directory (a folder is emptied first, deepest entries first).
// Negative on failure.
int deleteEntry(const char* directory, const DirEntry& entry);
// Gives entry of directory the name newName. Negative on failure (-17: the
// name is taken).
int renameEntry(const char* directory, DirEntry& entry, const char* newName);
// Makes the folder name in directory. Negative on failure, -17 when it exists.
int makeFolder(const char* directory, const char* name);
// Bytes of a file, or of everything inside a folder.
uint64_t measureSize(const char* directory, const DirEntry& entry);
// The Get Size command: measures the marked entries (or the one under the
// cursor, when marks is null or none is marked) and writes the status text.
void showSize(char* status, const char* directory, const DirEntry* entries, const uint8_t* marks, int count,
              int cursor);

// True when name can be a single path component (no separators, not "." or "..").
bool validEntryName(const char* name);
