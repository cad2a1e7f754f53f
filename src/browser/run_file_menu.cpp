// Running the command chosen in the file manager's menu.
#include <cstring>

#include "browser/clipboard.h"
#include "browser/entry_ops.h"
#include "browser/file_menu.h"
#include "browser/icon_maker.h"
#include "browser/menu_commands.h"
#include "browser/paste.h"
#include "fs/paths.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

// Memory cards and virtual memory cards count as card destinations when choosing the MC and PSU
// paste modes.
bool onCard(const char* path) { return hasPrefix(path, "mc") || hasPrefix(path, "vmc"); }

// The cursor's name is copied before pasting because the reload rebuilds `st.entries`;
// `reloadSelecting` then puts the cursor back on that name. The listing is reloaded even when the
// paste fails. A failure also clears `showPath`, as Get Size does.
void paste(BrowserState& st, int mode) {
  const char* cursorName = st.entries[st.cursor].name;
  char select[kBrowsePathSize];
  std::strncpy(select, cursorName, sizeof select - 1);
  select[sizeof select - 1] = '\0';
  const bool failed = pasteClipboard(st.status, st.dir, mode) < 0;
  reloadSelecting(st, select);
  if (failed) st.showPath = false;
}

}  // namespace

// `redraw` is set whatever the menu returns, including an item no case handles.
void runFileMenu(BrowserState& st) {
  const int item = fileMenu(st.dir, st.entries[st.cursor], st.marked);
  st.redraw = true;
  switch (item) {
    case MENU_COPY: copyToClipboard(st, false); break;
    case MENU_CUT: copyToClipboard(st, true); break;
    // Paste modes: plain paste is 5 when Square is held and 0 otherwise. MC paste is 2 into a card
    // directory and 1 elsewhere. PSU paste is 4 into a card directory and 3 elsewhere.
    case MENU_PASTE: paste(st, (uiState().heldMask & PAD_SQUARE) ? 5 : 0); break;
    case MENU_MC_PASTE: paste(st, onCard(st.dir) ? 2 : 1); break;
    case MENU_PSU_PASTE: paste(st, onCard(st.dir) ? 4 : 3); break;
    case MENU_DELETE: deleteCommand(st); break;
    case MENU_RENAME: renameCommand(st); break;
    case MENU_NEW_DIR: newDirCommand(st); break;
    case MENU_NEW_ICON:
      newIconCommand(st.dir);
      // The icon command writes into the directory, so the listing is reloaded and the cursor kept
      // on the same name.
      reloadSelecting(st, st.entries[st.cursor].name);
      break;
    case MENU_MOUNT_VMC0: mountVmcCommand(st, 0); break;
    case MENU_MOUNT_VMC1: mountVmcCommand(st, 1); break;
    case MENU_GET_SIZE:
      showSize(st.status, st.dir, st.entries, st.marks, st.count, st.cursor);
      st.showPath = false;
      break;
    default: break;
  }
}
