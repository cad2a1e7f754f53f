// The browser's clipboard: entries copied or cut from one folder, waiting to
// be pasted. Cleared every time the browser starts.
#pragma once
#include "browser/browser.h"
#include "fs/dir_entry.h"

struct ClipboardRecord {
  char source[kBrowsePathSize];  // the folder the entries came from
  DirEntry entries[kMaxListing];
  int count;
  int cut;  // 0 copy, 1 cut
};

// The clipboard itself is the browser's part of the program's state
// (browser/browser_shared.h).
void clearClipboard();
