// The commands of the file manager's menu, run on the browser's state.
#pragma once
#include "browser/browser_state.h"

// Copy and Cut: the marked entries, or the one under the cursor.
void copyToClipboard(BrowserState& st, bool cut);
// Delete: asks, deletes the marked entries (or the one under the cursor) and
// stops at the first failure.
void deleteCommand(BrowserState& st);
void renameCommand(BrowserState& st);
void newDirCommand(BrowserState& st);
// Mounts the card image under the cursor as "vmc0:" or "vmc1:" and shows it.
void mountVmcCommand(BrowserState& st, int unit);
