// The browser's sort order.
#pragma once
#include "fs/dir_entry.h"

// Negative when a goes first, positive when b does, under SortMode and ShowMode.
int compareEntries(const DirEntry& a, const DirEntry& b);
// Sorts entries[first..last] (inclusive).
void sortEntries(DirEntry* entries, int first, int last);
