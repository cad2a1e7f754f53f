// The Delete command.
#include <cstdio>
#include <cstring>

#include "browser/entry_ops.h"
#include "browser/menu_commands.h"
#include "core/language.h"
#include "ui/dialog.h"
#include "ui/screen.h"

namespace {

void entryLabel(char* out, size_t size, const DirEntry& entry) {
  std::snprintf(out, size, "%s%s", entry.name, isFolder(entry) ? "/" : "");
}

// A marked selection gets one general question, a single entry its name ('/' for a folder). Only a
// dialog result of 1 counts as yes.
bool askDelete(const BrowserState& st) {
  char question[600];
  if (st.marked > 0) {
    std::snprintf(question, sizeof question, "%s", lang(164));
  } else {
    char label[300];
    entryLabel(label, sizeof label, st.entries[st.cursor]);
    std::snprintf(question, sizeof question, "%s\n%s ?", label, lang(143));
  }
  return confirmDialog(question) == 1;
}

// Deletes one entry with its progress in the status row; the error or 0.
int deleteShown(const BrowserState& st, int index) {
  char label[300];
  char line[400];
  entryLabel(label, sizeof label, st.entries[index]);
  // The progress line is shown before the delete starts, and positive results are folded into 0.
  std::snprintf(line, sizeof line, "%s %s", label, lang(165));
  statusShow(line);
  const int result = deleteEntry(st.dir, st.entries[index]);
  return result < 0 ? result : 0;
}

}  // namespace

void deleteCommand(BrowserState& st) {
  if (st.count <= 0 || !askDelete(st)) return;
  int error = 0;
  int first = -1;  // the first entry deleted or tried
  if (st.marked > 0) {
    // Stops at the first failure; later marked entries are left as they are.
    for (int i = 0; i < st.count && error == 0; ++i) {
      if (!st.marks[i]) continue;
      if (first < 0) first = i;
      error = deleteShown(st, i);
    }
  } else {
    first = st.cursor;
    error = deleteShown(st, st.cursor);
  }
  char select[kBrowsePathSize];
  if (error < 0) {
    // After a failure the entry under the cursor stays selected, and the status row shows the
    // error code.
    std::snprintf(select, sizeof select, "%s", st.entries[st.cursor].name);
    reloadSelecting(st, select);
    setStatus(st, "%s Err=%d", lang(166), error);
    return;
  }
  // After a success the row above the first deleted one is selected: first 5 gives entry 4, first
  // 0 or 1 gives entry 0.
  std::snprintf(select, sizeof select, "%s", st.entries[first > 0 ? first - 1 : 0].name);
  reloadSelecting(st, select);
}
