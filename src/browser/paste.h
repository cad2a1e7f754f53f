// Pasting the clipboard into a folder (Paste, Paste+Rename, mcPaste, psuPaste).
#pragma once

// How the next pasteClipboard copies: 0 Paste, 1 card backup, 2 card restore,
// 3 PSU export, 4 PSU import, 5 Paste+Rename.
extern int PasteMode;

// Pastes every clipboard entry into destination; on failure writes "Paste
// Failed" into status (kStatusTextSize bytes) and returns negative.
int pasteClipboard(char* status, const char* destination);
