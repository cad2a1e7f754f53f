// IOP module loading: each device group's drivers load once, on first need.
#pragma once
#include <cstdint>
#include <vector>

void loadHddModules();
void loadUsbMass();
void loadHostClient();
void loadVmcDriver();
void loadCdvdModules();

// The USB host and keyboard drivers (with USBKBD_FILE instead of the built-in one when set).
void loadUsbKbdDriver();
// The whole file at path (a user path), or an empty buffer when it cannot be read.
std::vector<uint8_t> loadFileToMemory(const char* path);
