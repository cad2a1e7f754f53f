// The New Icon command: "icon.sys" and "icon.icn" for the folder being browsed.
#pragma once

// Asks for the title and the icon text and writes both files into directory.
void newIconCommand(const char* directory);
