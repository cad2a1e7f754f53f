// The desktop program's start: the command line
//   varrow [--console DIR] [--headless] [--script FILE] [--scale N] [--fullscreen]
//          [--card0 FILE] [--card1 FILE] [--hdd FILE] [--disc FILE] [-- ARGV0 [ARG ...]]
// then the display, the console root and the console program's entry.
#pragma once
#include <string>
#include <vector>

#include "platform/host/system/media_files.h"

struct HostOptions {
  std::string console;  // empty: from the environment
  bool headless = false;
  std::string script;
  int scale = 0;  // 0: chosen from the display's size
  bool fullscreen = false;
  MediaFileOptions media;
  std::vector<std::string> args;  // the console program's argv
};

enum class HostParse { Run, Help, Error };

HostParse parseHostArgs(const std::vector<std::string>& args, HostOptions* options, std::string* error);
// The usage, with the keyboard's keys in force for the pad's buttons.
std::string hostUsage();
// The console root when --console is not given: VARROW_CONSOLE, else
// $XDG_DATA_HOME/varrow/console, else ~/.local/share/varrow/console.
std::string defaultConsoleRoot();

// Parses the command line, opens the display and the console root, then runs
// the console program's entry with its start arguments. Returns the exit status
// when the program does not end the process itself.
int hostMain(int argc, char** argv, int (*consoleEntry)(int, char**));
