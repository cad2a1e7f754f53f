// The user-interface texts: every word the user sees is string n of LangTable.
// (Language files are read by config/lang_file.h.)
#pragma once
#include "assets/lang_default.h"

// The current table (LangTable: 326 texts and a null entry, valid until the
// next language load) is kept in the core's part of the program's state.

// Installs the built-in texts. Called once at start-up before anything is drawn.
void installDefaultLanguage();

// String n of the current table ("" for a number outside the table).
const char* lang(int n);

// Rebuilds the command prefix and the 17 command strings of the current
// settings from the current table.
void rebuildCommandStrings();
