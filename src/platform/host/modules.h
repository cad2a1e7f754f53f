// Host drivers that modules bring up. A built-in module image is the text
// "VARROW-IRX:" followed by the driver's name and a NUL (see iopRunModuleImage);
// running it calls the driver's start function with the module's argument block.
#pragma once
#include <functional>
#include <string>
#include <string_view>

// start(args, argLen) returns the module's start result (>= 0 resident, < 0 failure).
using DriverStart = std::function<int(const char* args, int argLen)>;

// Makes a driver known to the IOP; drivers register before the program starts.
void registerDriver(const std::string& name, DriverStart start);
// The byte image that stands for a driver's module.
std::string moduleImageFor(std::string_view driverName);
