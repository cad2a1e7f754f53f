// The desktop program's start: the command line
//   varrow [--console DIR] [--headless] [--script FILE] [--scale N] [-- ARGV0 [ARG ...]]
// then the display, the console root and the console program's entry.
#pragma once
#include <string>
#include <vector>

struct HostOptions {
  std::string console;  // empty: from the environment
  bool headless = false;
  std::string script;
  int scale = 2;
  std::vector<std::string> args;  // the console program's argv
};

enum class HostParse { Run, Help, Error };

HostParse parseHostArgs(const std::vector<std::string>& args, HostOptions* options, std::string* error);
const char* hostUsage();
// The console root when --console is not given: VARROW_CONSOLE, else
// $XDG_DATA_HOME/varrow/console, else ~/.local/share/varrow/console.
std::string defaultConsoleRoot();

// Parses the command line, opens the display and the console root, then runs
// the console program's entry with its start arguments. Returns the exit status
// when the program does not end the process itself.
int hostMain(int argc, char** argv, int (*consoleEntry)(int, char**));
