// Walking down folders on any device (Get Size, Delete): each level is listed
// once into a buffer of the listing's own, let go of before the walk goes
// down, and keeps only its sub-folders, so walks share nothing and the memory
// a walk uses does not grow with the listing of every level; entries
// that cannot name a child (empty, "." or "..", with separators) are passed
// over, and walks stop at kMaxFolderDepth.
#pragma once
#include <functional>
#include <vector>

#include "fs/dir_entry.h"

constexpr int kMaxFolderDepth = 64;

// Lists the folder at path: calls onFile for each file there (a false return
// stops the listing) and gives the folders in *folders. Negative when the
// folder cannot be listed or onFile stopped it.
int listFolderOnce(const char* path, const std::function<bool(const DirEntry&)>& onFile,
                   std::vector<DirEntry>* folders);
