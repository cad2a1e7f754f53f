// The browser's part of the console program's state: what it keeps from one
// call to the next.
#pragma once
#include <cstdint>
#include <memory>

#include "browser/browser.h"
#include "browser/clipboard.h"
#include "core/state_part.h"

struct BrowserShared {
  // The folder the browser showed when it last returned something ("" is the
  // device list). Start-up and the FileBrowser command empty it.
  char lastBrowseDir[kBrowsePathSize] = {};
  ClipboardRecord Clipboard{};
  // The kanji font read for game titles, and a failed read (not tried again
  // until the view settings ask).
  std::unique_ptr<uint8_t[]> titleFont;
  bool titleFontFailed = false;
};

inline BrowserShared& browserShared() { return currentPart<BrowserShared>(); }
inline ClipboardRecord& clipboard() { return browserShared().Clipboard; }
