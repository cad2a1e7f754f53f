/*
 * Helpers over the Editor's ten windows: finding the active, first free and last used window,
 * counting those in use, resetting the view to the start of the active text and emptying the
 * clipboard.
 */
#include "editor/editor_state.h"

EditorWindow& activeWindow(Editor& ed) { return ed.windows[ed.active]; }
const EditorWindow& activeWindow(const Editor& ed) { return ed.windows[ed.active]; }

int windowsInUse(const Editor& ed) {
  int count = 0;
  for (const EditorWindow& w : ed.windows) count += w.inUse ? 1 : 0;
  return count;
}

int firstFreeWindow(const Editor& ed) {
  for (int i = 0; i < kEditorWindows; ++i)
    if (!ed.windows[i].inUse) return i;
  return -1;
}

int lastWindowInUse(const Editor& ed) {
  for (int i = kEditorWindows - 1; i >= 0; --i)
    if (ed.windows[i].inUse) return i;
  return -1;
}

void resetView(Editor& ed, int columns, int rows) {
  ed.lineStarts.clear();
  ed.linesStale = true;
  ed.columns = columns;
  ed.rows = rows;
  // The new-line mode starts as the window's detected ending, so typed new lines use the text's
  // own ending when it has one.
  ed.newLineMode = activeWindow(ed).mode;
  ed.insert = 1;
  ed.cursor = 0;
  ed.pendingMoves = 0;
  ed.homeRequest = ed.endRequest = false;
  ed.firstVisible = 0;
  ed.cursorLine = 0;
  ed.marking = 0;
  ed.markStart = 0;
}

void clearClip(Editor& ed) {
  ed.clip.bytes.reset();
  ed.clip.size = 0;
  ed.clip.fromCut = false;
}
