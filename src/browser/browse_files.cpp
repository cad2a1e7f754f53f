// The browser loop.
#include <cstdio>
#include <cstring>
#include <memory>

#include "browser/browser_shared.h"
#include "browser/browser_state.h"
#include "browser/clipboard.h"
#include "browser/view_mode.h"
#include "core/disc.h"
#include "core/settings.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {

// Resets everything a call starts with: the mode's filter, an empty clipboard, ShowMode and
// SortMode 1, and reload set so the first loop pass builds the listing. The start folder comes
// from startDirectory and lastBrowseDir, and mounts are detached before anything is listed.
void startBrowser(BrowserState& st, int mode) {
  st.mode = mode;
  std::snprintf(st.filter, sizeof st.filter, "%s", modeFilter(mode));
  clearClipboard();
  clearTitleFontFailure();
  fsState().ShowMode = 1;
  fsState().SortMode = 1;
  st.reload = true;
  st.showPath = true;
  startDirectory(mode, browserShared().lastBrowseDir, settings().Misc, st.dir);
  detachAllMounts();
  st.rowHeight = browserRowHeight();
  st.rows = rowsPerPage(st.rowHeight);
}

int finish(const BrowserState& st, int result) {
  detachAllMounts();
  // Only a chosen file or folder (0 or 1) updates lastBrowseDir; leaving with -1 keeps the folder
  // remembered before.
  if (result >= 0) std::snprintf(browserShared().lastBrowseDir, sizeof browserShared().lastBrowseDir, "%s", st.dir);
  return result;
}

}  // namespace

int browseFiles(char* out, int mode) {
  auto state = std::make_unique<BrowserState>();
  BrowserState& st = *state;
  startBrowser(st, mode);
  for (;;) {
    padWaitReady(0, 0);
    const int result = browserKeys(st, out);
    if (result != kStayInBrowser) return finish(st, result);
    if (st.moveUp) moveToParent(st);
    if (st.reload) reloadListing(st);
    if (hasPrefix(st.dir, "cdfs")) pollDiscType();
    st.rowHeight = browserRowHeight();
    st.rows = rowsPerPage(st.rowHeight);
    // Row height can change between passes, so rows is recomputed first; clampView then pulls back
    // a cursor that the keys moved past either end.
    clampView(st.cursor, st.top, st.count, st.rows);
    if (st.redraw || st.redrawBefore) drawBrowser(st);
    // A frame is drawn when this pass or the one before asked for it, so the pass after a change
    // is drawn once more.
    st.redrawBefore = st.redraw;
    st.redraw = false;
    screenPresent();
  }
}
