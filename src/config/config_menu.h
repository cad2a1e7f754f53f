// The settings menu.
#pragma once

// Runs the settings menu on a working copy of the settings; message is the
// launcher's message line, cnfName the current main configuration file name.
void configMenu(char* message, const char* cnfName);
