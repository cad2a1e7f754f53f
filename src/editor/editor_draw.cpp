/*
 * Builds one editor frame: the background, the text area only when the active window is in use,
 * the key panel when it is open, then the text, its scroll bar, and the status and hint rows.
 * layoutText runs before the text and the scroll bar are drawn, because both read the lines it
 * lays out. The cursor shows while bit 16 of s.blink is set.
 */
#include "editor/editor_draw.h"

#include "core/settings.h"
#include "editor/layout.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

void drawEditor(EditorSession& s) {
  Editor& ed = s.ed;
  const bool inUse = activeWindow(ed).inUse;
  screenClear(settings().GUI_Col_1_ABGR);
  if (inUse) fillSolid(kTextAreaColour, kFrameLeft, kFrameTop, screen().width - kFrameLeft, screen().frameBottom);
  if (s.panelOpen) drawKeyPanel(s);
  if (inUse) {
    layoutText(ed);
    drawEditorText(ed, (s.blink & 16) != 0);
    drawEditorScrollBar(ed, s.panelOpen);
  }
  char status[kPathBytes + 64];
  char hint[512];
  editorStatusText(ed, status, sizeof status);
  editorHintText(s, settings().USBKBD_USED != 0, hint, sizeof hint);
  screenTemplate(status, hint, false);  // the editor names its own keys
}
