// Host drivers that modules bring up. A built-in module image is the text
// "VARROW-IRX:" followed by the driver's name and a NUL (see iopRunModuleImage);
// running it calls the driver's start function with the module's argument block.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

// start(args, argLen) returns the module's start result (>= 0 resident, < 0 failure).
using DriverStart = std::function<int(const char* args, int argLen)>;

// What the IOP knows (part of the host's state): the drivers it can start,
// those running with the argument block they were started with, the ROM's
// services and the hooks of the state kept across a program start.
struct IopState {
  struct StateHook {
    std::function<std::string()> save;
    std::function<void(const std::string&)> restore;
  };
  std::map<std::string, DriverStart> drivers;
  std::map<std::string, std::string> running;
  std::map<std::string, std::function<void()>> romServices;
  std::map<std::string, StateHook> stateHooks;
  int nextModuleId = 1;
  unsigned resetCount = 0;  // the number of the last reset (see iopResetCount)
};

// Makes a driver known to the IOP; drivers register before the program starts.
void registerDriver(const std::string& name, DriverStart start);
// Devices the ROM serves from power-on (the disc's "cdrom0:" among them),
// brought up with the ROM at every reset.
void registerRomService(const std::string& name, std::function<void()> start);

// The byte image that stands for a driver's module.
std::string moduleImageFor(std::string_view driverName);

// State the IOP keeps while another program is started in memory (loaded
// drivers, partition mounts, the "host:" redirection): each part saves itself
// into one text that travels in the environment and is restored by the loader stage.
void registerIopState(const std::string& key, std::function<std::string()> save,
                      std::function<void(const std::string&)> restore);
std::string saveIopState();
void restoreIopState(const std::string& text);
