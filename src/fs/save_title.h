// Game-save titles: read from a save folder's icon.sys, a PlayStation save
// file or a PSU archive, and shown as plain ASCII where no kanji font is loaded.
#pragma once
#include "fs/dir_entry.h"

// Reads the 64-byte Shift-JIS title of entry inside folderPath into title
// (at least 65 bytes; NUL-terminated). Returns 0, or -1 with title empty.
int readSaveTitle(const char* folderPath, const DirEntry& entry, char* title);

// Writes a plain-ASCII version of a Shift-JIS title; out needs strlen(title) + 1.
void sjisTitleToAscii(char* out, const char* title);

// The ASCII look-alike of a two-byte Shift-JIS code, 0 when it has none.
char sjisLookAlike(unsigned char lead, unsigned char trail);
