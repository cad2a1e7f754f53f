// The editor's menu and its list of windows, drawn over the editor screen.
#pragma once
#include "editor/editor_state.h"

enum : int { EMENU_NEW = 0, EMENU_OPEN, EMENU_CLOSE, EMENU_SAVE, EMENU_SAVE_AS, EMENU_WINDOWS, EMENU_EXIT,
             kEditorMenuItems };

// Which entries can be chosen: Close and Save As need a text in the active
// window, Save a text with a file name, Windows a window in use.
void editorMenuEnabled(const Editor& ed, bool enabled[kEditorMenuItems]);
// The menu: the chosen entry, or -1.
int editorMenu(const Editor& ed);
// The list of the ten windows: the chosen index, or -1.
int windowList(const Editor& ed);
