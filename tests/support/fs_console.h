// A temporary console root for the file-layer tests and benchmarks, with
// helpers that put media into it from the host side.
#pragma once
#include <string>

// Creates a fresh console root in a temporary folder removed when the test
// ends, opens it (drivers registered, IOP
// reset, memory-card drivers running, default settings and language) and
// resets the file layer's state.
// Returns the root folder. `cardImage`, when given, is copied in as mc0.ps2
// before the root is opened (an empty string when it cannot be read).
std::string openTempConsole(const std::string& cardImage = "");

// Runs the built-in module image of a host driver.
int runDriverImage(const char* driverName);

// Writes a host file (folders created as needed).
void writeHostFile(const std::string& path, const std::string& data);
// Copies a host file; false when the source cannot be read.
bool copyHostFile(const std::string& from, const std::string& to);
// Sets a host file's modification time (seconds since 1970).
void setHostTime(const std::string& path, long seconds);
