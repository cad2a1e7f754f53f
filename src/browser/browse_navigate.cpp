// Moving between folders, reloading the listing and keeping the cursor in view.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "browser/browser_state.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "ui/screen.h"
#include "ui/sjis.h"
#include "ui/ui_state.h"

void moveToParent(BrowserState& st) {
  st.moveUp = false;
  // parentFolder both cuts dir and stores the name of the folder being left, and reselect makes
  // the reload put the cursor on it.
  parentFolder(st.dir, st.reselectName);
  st.reselect = true;
  st.reload = true;
}

bool enterFolder(BrowserState& st, const char* name) {
  const size_t used = std::strlen(st.dir);
  // The name, its '/' and the terminator must fit; with 1000 bytes used, a 24-byte name gives 1025
  // and is refused.
  if (used + std::strlen(name) + 1 >= kBrowsePathSize) return false;
  std::snprintf(st.dir + used, kBrowsePathSize - used, "%s/", name);
  st.reload = true;
  return true;
}

void reloadListing(BrowserState& st) {
  st.reload = false;
  st.count = buildListing(st.dir, st.filter, st.entries, st.mode);
  // A failed listing is shown as an empty one.
  if (st.count < 0) st.count = 0;
  if (st.mode == BROWSE_MANAGER) findFreeSpace(st);
  st.cursor = 0;
  st.top = 0;
  if (st.reselect) {
    for (int i = 0; i < st.count; ++i) {
      if (std::strcmp(st.entries[i].name, st.reselectName) == 0) {
        st.cursor = i;
        // The reselected row sits fourth from the top; a negative top is fixed by clampView.
        st.top = i - 3;
        break;
      }
    }
    st.reselect = false;
  }
  // Marks are indexes into the old listing, so every reload clears them.
  std::memset(st.marks, 0, sizeof st.marks);
  st.marked = 0;
}

void reloadSelecting(BrowserState& st, const char* name) {
  std::snprintf(st.reselectName, sizeof st.reselectName, "%s", name);
  st.reselect = true;
  reloadListing(st);
}

// Integer division: a list span of 352 pixels gives 22 rows at height 16 and 19 at height 18.
int rowsPerPage(int rowHeight) { return (screen().listBottom - kListTop) / rowHeight; }

int browserRowHeight() { return fsState().ShowMode == 2 && uiState().kanjiFont != nullptr ? 18 : 16; }

void setStatus(BrowserState& st, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(st.status, sizeof st.status, format, args);
  va_end(args);
  // The path stays hidden until the next key press sets showPath again.
  st.showPath = false;
}
