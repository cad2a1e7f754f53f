/*
 * Maps each EditCommand to one editing operation, so the pad, the key panel and the keyboard all
 * reach the editor through the same switch. Tab and Space go through typeByte like typed
 * characters, so they follow insert and overwrite mode in the same way. Only Type uses the typed
 * byte, and None does nothing.
 */
#include "editor/edit_command.h"

#include "editor/edit_ops.h"

void runEditCommand(Editor& ed, EditCommand command, char typed) {
  switch (command) {
    case EditCommand::Mark: toggleMark(ed); break;
    case EditCommand::Copy: copyMarked(ed); break;
    case EditCommand::Cut: cutMarked(ed); break;
    case EditCommand::Paste: paste(ed); break;
    case EditCommand::Home: requestHome(ed); break;
    case EditCommand::End: requestEnd(ed); break;
    case EditCommand::LineUp: lineUp(ed); break;
    case EditCommand::LineDown: lineDown(ed); break;
    case EditCommand::PageUp: pageUp(ed); break;
    case EditCommand::PageDown: pageDown(ed); break;
    case EditCommand::ToggleInsert: toggleInsert(ed); break;
    case EditCommand::CycleNewLine: cycleNewLineMode(ed); break;
    case EditCommand::Tab: typeByte(ed, '\t'); break;
    case EditCommand::Space: typeByte(ed, ' '); break;
    case EditCommand::Return: newLine(ed); break;
    case EditCommand::Type: typeByte(ed, typed); break;
    case EditCommand::Backspace: backspace(ed); break;
    case EditCommand::Delete: deleteAtCursor(ed); break;
    case EditCommand::Left: moveLeft(ed); break;
    case EditCommand::Right: moveRight(ed); break;
    case EditCommand::None: break;
  }
}
