// The USB keyboard: characters are typed, control characters and special keys
// run commands.
#include "editor/edit_command.h"
#include "editor/edit_internal.h"
#include "editor/editor_input.h"
#include "platform/keyboard.h"

namespace {

// This byte announces a special key; its code arrives as the next byte read.
constexpr char kEscapeByte = 0x1B;

// Special codes after the escape byte.
enum : int { KEY_F1 = 1, KEY_ESCAPE = 27, KEY_INSERT = 35, KEY_HOME = 36, KEY_PAGE_UP = 37, KEY_DELETE = 38,
             KEY_END = 39, KEY_PAGE_DOWN = 40, KEY_RIGHT = 41, KEY_LEFT = 42, KEY_DOWN = 43, KEY_UP = 44 };

// Characters the driver sends for Backspace, Enter and the Ctrl letters.
enum : char { CHAR_CTRL_B = 2, CHAR_CTRL_C = 3, CHAR_BACKSPACE = 7, CHAR_ENTER = 10, CHAR_CTRL_R = 18,
              CHAR_CTRL_V = 22, CHAR_CTRL_X = 24 };

// Up is ignored with the cursor at 0, and Down is ignored at the end of the text or without a
// text, so no line step is queued there. F1 and Escape return a request to the caller; every other
// known code runs a command and returns None, and unknown codes do nothing.
EditorRequest specialKey(Editor& ed, int code) {
  switch (code) {
    case KEY_RIGHT: runEditCommand(ed, EditCommand::Right); break;
    case KEY_LEFT: runEditCommand(ed, EditCommand::Left); break;
    case KEY_UP: if (ed.cursor != 0) runEditCommand(ed, EditCommand::LineUp); break;
    case KEY_DOWN:
      if (hasText(ed) && ed.cursor != textSize(ed)) runEditCommand(ed, EditCommand::LineDown);
      break;
    case KEY_PAGE_UP: runEditCommand(ed, EditCommand::PageUp); break;
    case KEY_PAGE_DOWN: runEditCommand(ed, EditCommand::PageDown); break;
    case KEY_HOME: runEditCommand(ed, EditCommand::Home); break;
    case KEY_END: runEditCommand(ed, EditCommand::End); break;
    case KEY_INSERT: runEditCommand(ed, EditCommand::ToggleInsert); break;
    case KEY_DELETE: runEditCommand(ed, EditCommand::Delete); break;
    case KEY_F1: return EditorRequest::Menu;
    case KEY_ESCAPE: return EditorRequest::Exit;
    default: break;
  }
  return EditorRequest::None;
}

// The listed control characters become commands, and NUL does nothing. Any other byte, including
// other control bytes, is typed as it is.
EditCommand characterCommand(char c) {
  switch (c) {
    case CHAR_CTRL_R: return EditCommand::CycleNewLine;
    case CHAR_CTRL_B: return EditCommand::Mark;
    case CHAR_CTRL_C: return EditCommand::Copy;
    case CHAR_CTRL_X: return EditCommand::Cut;
    case CHAR_CTRL_V: return EditCommand::Paste;
    case CHAR_BACKSPACE: return EditCommand::Backspace;
    case CHAR_ENTER: return EditCommand::Return;
    case '\0': return EditCommand::None;
    default: return EditCommand::Type;
  }
}

}  // namespace

// Reads one byte per call. acted is set as soon as a byte arrives, even a NUL that does nothing.
// When the escape byte is not followed by a code byte, the escape is consumed and nothing happens.
EditorRequest editorKeyboard(EditorSession& s) {
  char c = 0;
  if (kbdRead(&c) != 1) return EditorRequest::None;
  s.acted = true;
  if (c != kEscapeByte) {
    // The byte is passed as typed, but runEditCommand uses it only for Type.
    runEditCommand(s.ed, characterCommand(c), c);
    return EditorRequest::None;
  }
  char code = 0;
  if (kbdRead(&code) != 1) return EditorRequest::None;
  // The code is widened through unsigned char so that codes above 127 do not turn negative before
  // the switch.
  return specialKey(s.ed, static_cast<unsigned char>(code));
}
