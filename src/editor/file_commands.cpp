/*
 * Carries out the menu's window commands. New and Open fill the first free window, Close and Exit
 * release windows after asking when a text is unsaved, and Windows switches the active one. New,
 * Open, Close and Windows end with resetEditorView, so the cursor, layout and panel restart on the
 * active window.
 */
#include "editor/file_commands.h"

#include <cstdio>
#include <cstring>

#include "browser/browser.h"
#include "core/clock.h"
#include "core/language.h"
#include "editor/editor_menu.h"
#include "editor/line_ending.h"
#include "editor/text_files.h"
#include "ui/dialog.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {

constexpr uint64_t kMessageHoldMs = 1500;

void freeWindow(EditorWindow& w) {
  textRelease(w.text);
  // Resetting to a default window clears inUse, name and mode, so the slot counts as free for
  // firstFreeWindow.
  w = EditorWindow{};
}

// Closes window i without asking, with its message.
void closeWindow(EditorSession& s, int i) {
  EditorWindow& w = s.ed.windows[i];
  char message[kPathBytes + 64];
  if (w.untitled)
    std::snprintf(message, sizeof message, "%s", lang(253));
  else
    closedMessage(w.name, message, sizeof message);
  freeWindow(w);
  holdMessage(message);
}

}  // namespace

void holdMessage(const char* text) {
  statusShow(text);
  const uint64_t start = clockNow();
  while (clockNow() - start < kMessageHoldMs) {
    // Buttons and keys pressed while the message shows do nothing: the
    // keyboard is read too, so nothing typed now reaches the text afterwards.
    padWaitReady(0, 0);
    inputPoll();
    statusRedraw();
  }
}

void closedMessage(const char* name, char* out, size_t size) {
  const char* format = lang(254);
  const char* mark = std::strstr(format, "%s");
  if (!mark) {
    std::snprintf(out, size, "%s", format);
    return;
  }
  // The language text is copied around its first "%s" instead of being passed as a format, so
  // other % signs in it read no arguments; e.g. "File %s Closed" with a.txt gives "File a.txt
  // Closed".
  std::snprintf(out, size, "%.*s%s%s", int(mark - format), format, name, mark + 2);
}

void commandNew(EditorSession& s) {
  Editor& ed = s.ed;
  const int free = firstFreeWindow(ed);
  if (free < 0) return;
  ed.active = free;
  EditorWindow& w = activeWindow(ed);
  const bool made = textAllocate(w.text, 0);
  // When the allocation fails the window stays free, yet active still points at it and the failure
  // message is shown.
  if (made) {
    w.inUse = 1;
    w.saved = 0;
    w.untitled = 1;
    w.mode = ENDING_CRLF;
    w.name[0] = '\0';
  }
  resetEditorView(s);
  holdMessage(lang(made ? 248 : 249));
}

void commandOpen(EditorSession& s) {
  Editor& ed = s.ed;
  statusShow(lang(260));
  const int free = firstFreeWindow(ed);
  if (free < 0) return;
  ed.active = free;
  EditorWindow& w = activeWindow(ed);
  char chosen[kBrowsePathSize] = "";
  TextBuffer text;
  // The browser must return 1 and the read 0; otherwise the text read is dropped and the window
  // stays free.
  const bool opened = browseFiles(chosen, BROWSE_ANY) == 1 && readTextFile(chosen, &text) == 0;
  if (opened) {
    w.text = std::move(text);
    std::snprintf(w.name, sizeof w.name, "%s", chosen);
    w.mode = detectLineEnding({w.text.bytes.get(), size_t(w.text.size)});
    w.inUse = 1;
    w.saved = 0;
    w.untitled = 0;
  }
  resetEditorView(s);
  holdMessage(lang(opened ? 250 : 251));
}

void commandClose(EditorSession& s) {
  Editor& ed = s.ed;
  if (!activeWindow(ed).inUse) return;
  if (!activeWindow(ed).saved && confirmDialog(lang(261)) != 1) return;
  closeWindow(s, ed.active);
  const int last = lastWindowInUse(ed);
  // The highest window still in use becomes active; when none is left, active stays on the freed
  // slot.
  if (last >= 0) ed.active = last;
  resetEditorView(s);
}

void commandWindows(EditorSession& s) {
  const int chosen = windowList(s.ed);
  if (chosen < 0) return;
  s.ed.active = chosen;
  resetEditorView(s);
}

bool commandExit(EditorSession& s) {
  Editor& ed = s.ed;
  statusShow(lang(258));
  bool unsaved = false;
  // One question covers every unsaved text before all windows are closed.
  for (const EditorWindow& w : ed.windows) unsaved = unsaved || (w.inUse && !w.saved);
  if (unsaved && confirmDialog(lang(259)) != 1) return false;
  for (int i = 0; i < kEditorWindows; ++i)
    if (ed.windows[i].inUse) closeWindow(s, i);
  clearClip(ed);
  ed.marking = 0;
  ed.markStart = 0;
  return true;
}
