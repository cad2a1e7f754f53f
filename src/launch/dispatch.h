// The launch dispatcher: starts a program path or runs an internal command.
#pragma once

// Starts the program or command; returns when it ran an internal tool or failed.
void launchPath(const char* command);

// 1 when path is a readable executable ELF, 0 when its device is not one the
// check knows, -1 otherwise.
int checkElf(const char* path);
