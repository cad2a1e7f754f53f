// Temporary body until the text editor lands.
#include <cstdio>

#include "editor/editor.h"
#include "launch/globals.h"

void textEditor() { std::snprintf(launcherMessage, kPathSize, "TextEditor: not available yet"); }
