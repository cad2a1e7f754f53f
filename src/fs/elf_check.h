// Whether a path names a program this console can start.
#pragma once

// 1 when path names a readable executable ELF, 0 when its device is not one
// this check knows, -1 otherwise (no partition, no file, empty, not an ELF).
int checkElf(const char* path);
