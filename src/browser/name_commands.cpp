// The Rename and New Dir commands.
#include <cstdio>
#include <cstring>

#include "browser/entry_ops.h"
#include "browser/menu_commands.h"
#include "core/language.h"
#include "platform/fileio.h"
#include "ui/dialog.h"

namespace {
constexpr int kNameEntryLength = 36;
}

// With no entries nothing happens. The name is edited in a copy, so the entry keeps its old name
// unless renameEntry succeeds. Cancelling only redraws, and success reloads the listing with the
// new name selected.
void renameCommand(BrowserState& st) {
  if (st.count <= 0) return;
  DirEntry& entry = st.entries[st.cursor];
  char name[sizeof entry.name];
  std::snprintf(name, sizeof name, "%s", entry.name);
  if (textEntry(name, kNameEntryLength) <= 0) {
    st.redraw = true;
    return;
  }
  if (renameEntry(st.dir, entry, name) < 0) {
    setStatus(st, "%s", lang(167));
    st.redraw = true;
    return;
  }
  reloadSelecting(st, name);
}

// FIO_EEXIST gets its own message and any other negative result a general one. Success reloads
// with the new folder selected, and every outcome redraws.
void newDirCommand(BrowserState& st) {
  char name[sizeof(DirEntry::name)] = "";
  if (textEntry(name, kNameEntryLength) <= 0) {
    st.redraw = true;
    return;
  }
  const int result = makeFolder(st.dir, name);
  if (result == FIO_EEXIST) {
    setStatus(st, "%s", lang(168));
  } else if (result < 0) {
    setStatus(st, "%s", lang(169));
  } else {
    reloadSelecting(st, name);
    setStatus(st, "%s: %s", lang(170), name);
  }
  st.redraw = true;
}
