// Runs one command of the pad, the key panel or the keyboard on the editor.
#pragma once
#include "editor/editor_session.h"

// typed is the byte of EditCommand::Type.
void runEditCommand(Editor& ed, EditCommand command, char typed = 0);
