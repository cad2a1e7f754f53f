// The main configuration file: the settings record loaded from it and saved to it.
#pragma once
#include "core/settings.h"

// The settings back to their defaults (resetSettingsAt the current video
// mode's default picture position); empties the path pad.
void resetSettings();

// Loads the main configuration file `fileName` (located in the configuration
// directory, then by its short name, then in the memory card's SYS-CONF
// folder). Writes the launcher message into `message` (at least 1025 bytes).
// 0 on success, -1 on failure (the defaults plus what was read before it).
int loadConfig(char* message, const char* fileName);
// Writes the whole record to the main configuration file `fileName` and the
// outcome into `message`. 1 when written, -1 when no file could be opened,
// -2 on a short write.
int saveConfig(char* message, const char* fileName);
