// The browser's keys: moving, entering folders, choosing a file, and the keys
// of the file manager or of the file chooser.
#include <cstdio>
#include <cstring>

#include "browser/browser_state.h"
#include "browser/path_pad.h"
#include "browser/view_mode.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "fs/elf_check.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

// Marks are refused at the device list and at "hdd0:/".
bool atMarkableRoot(const BrowserState& st) { return st.dir[0] == '\0' || std::strcmp(st.dir, "hdd0:/") == 0; }

// OK (or R3 with vrwName) on a file: fills out and returns 1, or stays when
// the manager or the ELF chooser is offered something that is not a program.
int chooseFile(BrowserState& st, char* out, const DirEntry& entry, bool vrwName) {
  char path[kBrowsePathSize];
  const int n = std::snprintf(path, sizeof path, "%s%s", st.dir, entry.name);
  // A folder and name that do not fit in kBrowsePathSize leave out untouched and keep browsing.
  if (n < 0 || n >= int(sizeof path)) return kStayInBrowser;
  // Only the manager and ELF modes check the file; when checkElf gives -1, the status row shows
  // the message and out is emptied.
  if ((st.mode == BROWSE_MANAGER || st.mode == BROWSE_ELF) && checkElf(path) == -1) {
    setStatus(st, "%s.", lang(162));
    out[0] = '\0';
    return kStayInBrowser;
  }
  // R3 writes "VRW:/" and the bare name; the folder is dropped.
  if (vrwName)
    std::snprintf(out, kBrowsePathSize, "VRW:/%s", entry.name);
  else
    std::snprintf(out, kBrowsePathSize, "%s", path);
  return 1;
}

void jumpToLaunchFolder(BrowserState& st) {
  char dir[kBrowsePathSize];
  std::snprintf(dir, sizeof dir, "%s", coreState().PathfoldDir);
  char* colon = std::strchr(dir, ':');
  // Inserts '/' after the first colon when one is missing, e.g. "mc0:BOOT/" becomes "mc0:/BOOT/".
  // The length test leaves room for the extra character and the terminator.
  if (colon && colon[1] != '/' && std::strlen(dir) + 1 < sizeof dir) {
    std::memmove(colon + 2, colon + 1, std::strlen(colon + 1) + 1);
    colon[1] = '/';
  }
  std::snprintf(st.dir, sizeof st.dir, "%s", dir);
  st.reload = true;
}

// The first row of the key table that matches acts.
int tableKeys(BrowserState& st, char* out, uint32_t pressed) {
  const bool haveEntry = st.count > 0;
  // entry is null on an empty listing, and the rows that need an entry then do not match.
  const DirEntry* entry = haveEntry ? &st.entries[st.cursor] : nullptr;
  if (pressed & PAD_UP) {
    // Cursor moves are not bounded here; UP at row 0 gives -1, and clampView sets it back to 0
    // later in the pass.
    --st.cursor;
  } else if (pressed & PAD_DOWN) {
    ++st.cursor;
  } else if (pressed & PAD_LEFT) {
    // Left and Right move half a page: with 22 rows, 11 rows.
    st.cursor -= st.rows / 2;
  } else if (pressed & PAD_RIGHT) {
    st.cursor += st.rows / 2;
  } else if (pressed & PAD_TRIANGLE) {
    st.moveUp = true;
  } else if ((pressed & confirmButton()) && entry) {
    if (isFolder(*entry)) {
      // ".." goes up the same way as Triangle, so the folder just left is reselected.
      if (std::strcmp(entry->name, "..") == 0)
        st.moveUp = true;
      else
        enterFolder(st, entry->name);
    } else {
      return chooseFile(st, out, *entry, false);
    }
  } else if ((pressed & PAD_R3) && entry) {
    // R3 on a folder jumps to the launch folder instead of entering it.
    if (isFolder(*entry))
      jumpToLaunchFolder(st);
    else
      return chooseFile(st, out, *entry, true);
  } else if (pressed & PAD_R2) {
    char chosen[kBrowsePathSize];
    if (pathPadScreen(st.dir, chosen)) {
      std::snprintf(st.dir, sizeof st.dir, "%s", chosen);
      st.reload = true;
      // A typed path clears freeSpaceShown, so freeBytes no longer counts as valid.
      fsState().freeSpaceShown = false;
    }
  } else if (pressed & PAD_L1) {
    if (viewModeScreen()) st.reload = true;
  } else if ((pressed & PAD_START) && st.mode == BROWSE_FOLDER) {
    std::snprintf(out, kBrowsePathSize, "%s", st.dir);
    return 0;
  } else if ((pressed & PAD_START) && st.mode == BROWSE_SAVE_TARGET && entry) {
    if (isFolder(*entry)) {
      std::snprintf(out, kBrowsePathSize, "%s", st.dir);
      return 0;
    }
    // On a file, save-target mode returns folder and name with 1, or keeps browsing when the text
    // was cut short.
    const int n = std::snprintf(out, kBrowsePathSize, "%s%s", st.dir, entry->name);
    return n < kBrowsePathSize ? 1 : kStayInBrowser;
  }
  return kStayInBrowser;
}

void toggleMark(BrowserState& st) {
  // Row 0 is never marked. The cursor still advances, so repeated presses mark consecutive rows,
  // and an overrun is clamped later.
  if (st.cursor != 0 && st.cursor < st.count && !atMarkableRoot(st)) {
    st.marks[st.cursor] ^= 1;
    st.marked += st.marks[st.cursor] ? 1 : -1;
  }
  ++st.cursor;
}

void reverseMarks(BrowserState& st) {
  if (atMarkableRoot(st)) return;
  st.marked = 0;
  // Flips every mark from row 1 on and counts again from zero, e.g. marks {0,1,0,0,0} become
  // {0,0,1,1,1} with marked 3.
  for (int i = 1; i < st.count; ++i) {
    st.marks[i] ^= 1;
    st.marked += st.marks[i];
  }
}

int managerKeys(BrowserState& st, uint32_t pressed) {
  // In the manager the back button marks rather than leaves; Select is the key that returns -1.
  if (pressed & PAD_R1) {
    if (st.count > 0) runFileMenu(st);
  } else if (pressed & backButton()) {
    toggleMark(st);
  } else if (pressed & PAD_SQUARE) {
    reverseMarks(st);
  } else if (pressed & PAD_SELECT) {
    return -1;
  }
  return kStayInBrowser;
}

int chooserKeys(BrowserState& st, uint32_t pressed) {
  // Square switches between every file and the mode's own filter, and reloads the listing.
  if (pressed & PAD_SQUARE) {
    if (std::strcmp(st.filter, "*") != 0)
      std::snprintf(st.filter, sizeof st.filter, "*");
    else
      std::snprintf(st.filter, sizeof st.filter, "%s", modeFilter(st.mode));
    st.reload = true;
  } else if (pressed & backButton()) {
    return -1;
  }
  return kStayInBrowser;
}

}  // namespace

int browserKeys(BrowserState& st, char* out) {
  // A pass with no new press changes nothing, so redraw stays false.
  if (!inputPoll() || uiState().pressedMask == 0) return kStayInBrowser;
  const uint32_t pressed = uiState().pressedMask;
  // Any press brings the path back to the status row, so a setStatus message lasts until the next
  // key.
  st.showPath = true;
  st.redraw = true;
  const int result = tableKeys(st, out, pressed);
  if (result != kStayInBrowser) return result;
  // A row that returned a Start result in modes 9 and 14 has ended the pass.
  return st.mode == BROWSE_MANAGER ? managerKeys(st, pressed) : chooserKeys(st, pressed);
}
