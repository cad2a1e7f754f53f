// Pasting the clipboard into a folder (Paste, Paste+Rename, mcPaste, psuPaste)
// through one recursive engine, pasteEntry.
#pragma once
#include <cstdint>

#include "fs/dir_entry.h"

// How the next pasteClipboard copies: 0 Paste, 1 card backup, 2 card restore,
// 3 PSU export, 4 PSU import, 5 Paste+Rename.
extern int PasteMode;

// The attribute file a card backup keeps inside the backed-up save folder.
inline constexpr const char* kBackupAttributeFile = "PS2_MC_Backup_Attributes.BUP.bin";

// Pastes every clipboard entry into destination; on failure writes "Paste
// Failed" into status (kStatusTextSize bytes) and returns negative.
int pasteClipboard(char* status, const char* destination);

// Pastes entry of sourceDir into destinationDir at recursion level (0 for a
// clipboard entry). Negative on failure, else 0 or the attribute mask used.
int pasteEntry(const char* destinationDir, const char* sourceDir, const DirEntry& entry, int level);

// Deepest level the engine descends to; a deeper tree fails the paste.
constexpr int kPasteMaxDepth = 64;
