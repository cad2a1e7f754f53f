// One run of the editor screen: the texts and editing state, the key panel,
// and the counters of the loop.
#pragma once
#include "editor/editor_state.h"
#include "editor/key_panel.h"

struct EditorSession {
  Editor ed;
  bool panelOpen = false;
  int panelCell = kPanelFirstCell;
  int blink = 0;             // passes since the last change of a text
  int idle = 0;              // passes seen with no window in use
  bool acted = false;        // a button or key did something in this pass
  bool actedBefore = false;  // ... in the pass before
  bool leaving = false;      // Exit was confirmed
};

// Screen lines of text: the list area's rows, 6 fewer while the panel is open.
int editorTextRows(bool panelOpen);
// Bytes in a screen line: 71 at width 640.
int editorColumns();
// Back to the start of a view (after New, Open, Close and a change of window);
// the key panel closes.
void resetEditorView(EditorSession& s);
// Opens or closes the key panel; the text loses or gets back its rows.
void setPanelOpen(EditorSession& s, bool open);
