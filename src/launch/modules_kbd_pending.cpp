// Stand-ins until the module loaders land: the keyboard driver loads nothing,
// and no file can be read.
#include "launch/modules.h"

void loadUsbKbdDriver() {}

std::vector<uint8_t> loadFileToMemory(const char*) { return {}; }
