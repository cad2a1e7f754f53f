/*
 * Derives the editor's text area from the list area and the screen width, and keeps the text's
 * rows in step with whether the key panel is open.
 */
#include "editor/editor_session.h"

#include "ui/screen.h"
#include "ui/ui_state.h"

int editorTextRows(bool panelOpen) {
  return (screen().listBottom - kListTop) / 16 - (panelOpen ? kPanelTextRows : 0);
}

int editorColumns() { return (screen().width - kListLeft - 45) / 8; }

void resetEditorView(EditorSession& s) {
  s.panelOpen = false;
  resetView(s.ed, editorColumns(), editorTextRows(false));
}

void setPanelOpen(EditorSession& s, bool open) {
  s.panelOpen = open;
  if (open) s.panelCell = kPanelFirstCell;
  s.ed.rows = editorTextRows(open);
}
