// The clipboard and the Copy and Cut commands that fill it.
#include "browser/clipboard.h"

#include <cstdio>

#include "browser/browser_shared.h"
#include "browser/browser_state.h"
#include "browser/menu_commands.h"
#include "core/language.h"

void clearClipboard() {
  clipboard().count = 0;
  clipboard().source[0] = '\0';
  clipboard().cut = 0;
}

void copyToClipboard(BrowserState& st, bool cut) {
  // The source folder is recorded even when no entry is taken.
  std::snprintf(clipboard().source, sizeof clipboard().source, "%s", st.dir);
  clipboard().count = 0;
  // Marked entries are taken in listing order; with none marked the cursor's entry is taken, and
  // an empty listing leaves count 0.
  if (st.marked > 0) {
    for (int i = 0; i < st.count; ++i)
      if (st.marks[i]) clipboard().entries[clipboard().count++] = st.entries[i];
  } else if (st.count > 0) {
    clipboard().entries[clipboard().count++] = st.entries[st.cursor];
  }
  clipboard().cut = cut ? 1 : 0;
  setStatus(st, "%s", lang(163));
}
