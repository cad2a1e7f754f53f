// The editor's bindings: the pad with the key panel closed or open, and the
// USB keyboard's characters and special keys.
#pragma once
#include <cstdint>

#include "editor/editor_session.h"

enum class EditorRequest { None, Menu, Exit };

// One pass's pad presses. Sets s.acted when a button did something.
EditorRequest editorPad(EditorSession& s, uint32_t pressed);
// Reads at most one keyboard character (a special key is the escape byte
// and its code). Sets s.acted when a key was read.
EditorRequest editorKeyboard(EditorSession& s);
