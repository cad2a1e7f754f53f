// The editor screen's loop.
#include <memory>

#include "core/settings.h"
#include "editor/editor.h"
#include "editor/editor_draw.h"
#include "editor/editor_input.h"
#include "editor/editor_menu.h"
#include "editor/file_commands.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

// Passes without a window in use before the menu opens by itself.
constexpr int kIdlePasses = 4;

// acted is set after any menu use, even a cancelled one, so the screen under the menu is redrawn.
void runMenu(EditorSession& s) {
  switch (editorMenu(s.ed)) {
    case EMENU_NEW: commandNew(s); break;
    case EMENU_OPEN: commandOpen(s); break;
    case EMENU_CLOSE: commandClose(s); break;
    case EMENU_SAVE: commandSave(s); break;
    case EMENU_SAVE_AS: commandSaveAs(s); break;
    case EMENU_WINDOWS: commandWindows(s); break;
    case EMENU_EXIT: s.leaving = commandExit(s); break;
    default: break;
  }
  s.acted = true;
}

void serve(EditorSession& s, EditorRequest request) {
  if (request == EditorRequest::Exit) {
    s.leaving = commandExit(s);
    s.acted = true;
  } else if (request == EditorRequest::Menu) {
    runMenu(s);
  }
}

void onePass(EditorSession& s) {
  padWaitReady(0, 0);
  // When padPoll returns false, this pass has no presses.
  const uint32_t pressed = padPoll() ? uiState().pressedMask : 0;
  const int editsBefore = s.ed.edits;
  serve(s, editorPad(s, pressed));
  // idle grows only while no window is in use and restarts when the menu opens by itself.
  if (!s.leaving && windowsInUse(s.ed) == 0 && ++s.idle >= kIdlePasses) {
    s.idle = 0;
    runMenu(s);
  }
  if (!s.leaving && settings().USBKBD_USED) serve(s, editorKeyboard(s));
  // Any change of a text restarts the blink count.
  if (s.ed.edits != editsBefore) s.blink = 0;
}

}  // namespace

void textEditor() {
  auto session = std::make_unique<EditorSession>();
  EditorSession& s = *session;
  resetEditorView(s);
  s.acted = true;
  for (;;) {
    onePass(s);
    if (s.leaving) return;
    ++s.blink;
    // Drawing is skipped only on a quiet pass whose blink count is a multiple of 16; e.g. blink 16
    // with no action in this or the previous pass leaves the last frame shown.
    if (s.acted || s.actedBefore || s.blink % 16 != 0) drawEditor(s);
    s.actedBefore = s.acted;
    s.acted = false;
    screenPresent();
  }
}
