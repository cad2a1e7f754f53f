// The clipboard and the Copy and Cut commands that fill it.
#include "browser/clipboard.h"

#include <cstdio>

#include "browser/browser_state.h"
#include "browser/menu_commands.h"
#include "core/language.h"

ClipboardRecord Clipboard;

void clearClipboard() {
  Clipboard.count = 0;
  Clipboard.source[0] = '\0';
  Clipboard.cut = 0;
}

void copyToClipboard(BrowserState& st, bool cut) {
  std::snprintf(Clipboard.source, sizeof Clipboard.source, "%s", st.dir);
  Clipboard.count = 0;
  if (st.marked > 0) {
    for (int i = 0; i < st.count; ++i)
      if (st.marks[i]) Clipboard.entries[Clipboard.count++] = st.entries[i];
  } else if (st.count > 0) {
    Clipboard.entries[Clipboard.count++] = st.entries[st.cursor];
  }
  Clipboard.cut = cut ? 1 : 0;
  setStatus(st, "%s", lang(163));
}
