// Temporary body until the settings menu lands.
#include <cstdio>

#include "config/config_menu.h"

void configMenu(char* message, const char*) { std::snprintf(message, 1025, "Configure: not available yet"); }
