// The pad: cursor and page moves with the panel closed; with it open, the
// direction buttons choose a cell and the confirm button runs it.
#include "editor/edit_command.h"
#include "editor/edit_internal.h"
#include "editor/editor_input.h"
#include "ui/input.h"

namespace {

// The four direction bits, tested together so that panelPad handles a direction before any other
// button pressed in the same pass.
constexpr uint32_t kDirections = PAD_UP | PAD_DOWN | PAD_LEFT | PAD_RIGHT;

bool panelPad(EditorSession& s, uint32_t pressed) {
  Editor& ed = s.ed;
  if (pressed & kDirections) {
    // Only the first direction in this order moves the cell when several are pressed at once; e.g.
    // Up with Right moves up one row.
    for (uint32_t button : {PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT}) {
      if (pressed & button) {
        s.panelCell = panelMove(s.panelCell, button);
        break;
      }
    }
  } else if (pressed & PAD_L2) {
    runEditCommand(ed, EditCommand::Left);
  } else if (pressed & PAD_R2) {
    runEditCommand(ed, EditCommand::Right);
  } else if (pressed & PAD_SELECT) {
    setPanelOpen(s, false);
  } else if (pressed & backButton()) {
    runEditCommand(ed, EditCommand::Backspace);
  } else if (pressed & confirmButton()) {
    // The cell's command goes with its layout character; a command cell's character is a blank.
    runEditCommand(ed, panelCommand(s.panelCell), kPanelLayout[s.panelCell]);
  } else {
    return false;
  }
  return true;
}

bool closedPad(EditorSession& s, uint32_t pressed) {
  Editor& ed = s.ed;
  if (pressed & PAD_UP) {
    // Line Up is skipped at offset 0 and Line Down at the end of the text, so no line step is
    // asked for where none can move.
    if (ed.cursor != 0) runEditCommand(ed, EditCommand::LineUp);
  } else if (pressed & PAD_DOWN) {
    if (hasText(ed) && ed.cursor != textSize(ed)) runEditCommand(ed, EditCommand::LineDown);
  } else if (pressed & PAD_LEFT) {
    runEditCommand(ed, EditCommand::Left);
  } else if (pressed & PAD_RIGHT) {
    runEditCommand(ed, EditCommand::Right);
  } else if (pressed & PAD_L2) {
    runEditCommand(ed, EditCommand::PageUp);
  } else if (pressed & PAD_R2) {
    runEditCommand(ed, EditCommand::PageDown);
  } else if (pressed & PAD_SELECT) {
    if (activeWindow(ed).inUse) setPanelOpen(s, true);
  } else {
    return false;
  }
  return true;
}

}  // namespace

EditorRequest editorPad(EditorSession& s, uint32_t pressed) {
  if (!pressed) return EditorRequest::None;
  // acted records that a button did something, which makes the loop redraw.
  if (s.panelOpen ? panelPad(s, pressed) : closedPad(s, pressed)) s.acted = true;
  // Triangle and R1 are checked after the pad's own handling, so one pass can both move and leave;
  // Triangle wins over R1.
  if (pressed & PAD_TRIANGLE) return s.acted = true, EditorRequest::Exit;
  if (pressed & PAD_R1) return s.acted = true, EditorRequest::Menu;
  return EditorRequest::None;
}
