// Between the group loaders and the module-file and power helpers.
#pragma once

// True while a USB driver's own file would need the mass-storage driver that
// is not running yet (the file is then not read and the built-in image serves).
bool moduleFileReadBlocked(const char* path);

// The power service's init and the power button's callback.
void startPowerService();
