// Pasting the clipboard into a folder (Paste, Paste+Rename, mcPaste, psuPaste)
// through one recursive engine, pasteEntry.
#pragma once
#include <cstdint>

#include "fs/dir_entry.h"

// The attribute file a card backup keeps inside the backed-up save folder.
inline constexpr const char* kBackupAttributeFile = "PS2_MC_Backup_Attributes.BUP.bin";

// Pastes every clipboard entry into destination; on failure writes "Paste
// Failed" into status (kStatusTextSize bytes) and returns negative. The mode
// (PasteMode): 0 Paste, 1 card backup, 2 card restore, 3 PSU export, 4 PSU
// import, 5 Paste+Rename. Each call walks with a state of its own
// (browser/paste_state.h), so one paste shares nothing with another.
int pasteClipboard(char* status, const char* destination, int mode);

// Deepest level the engine descends to; a deeper tree fails the paste.
constexpr int kPasteMaxDepth = 64;
