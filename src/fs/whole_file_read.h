// Whole files read into memory.
#pragma once
#include <cstdint>
#include <vector>

// The whole file at a user path ("mass:", "hdd0:/PART/...", "cdfs:", "VRW:/"
// and the plain devices); empty when it is missing, empty or unreadable.
std::vector<uint8_t> loadFileToMemory(const char* path);
