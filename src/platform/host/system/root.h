// The console root: the host folder that holds every medium of the console.
#pragma once
#include <string>

// The root opened last (part of the host's state).
struct ConsoleRootState {
  std::string dir;
  bool isNew = false;  // created with its defaults by this run
};

// Sets the root (created with its defaults when missing or empty) and installs the
// ROM device. Returns false with a message in *error when it cannot be made.
bool hostOpenConsoleRoot(const std::string& dir, std::string* error);
const std::string& hostConsoleRoot();
// True when hostOpenConsoleRoot created the root in this run.
bool hostConsoleRootIsNew();
