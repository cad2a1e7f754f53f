// Running launch code that may end or replace the process: in a child process
// whose standard output is captured.
#pragma once
#include <functional>
#include <string>

struct ChildRun {
  int status = -1;     // exit status, or -1 when the child did not exit normally
  std::string output;  // everything the child (and what replaced it) wrote to stdout
};

// Runs fn in a child. When fn returns, the child writes "returned: " and the
// launcher's message line and exits with status 99.
ChildRun runInChild(const std::function<void()>& fn);

// A console root for the launch tests: opened, settings and language reset,
// the module flags cleared, the base modules loaded. Returns the root folder.
std::string openLaunchRoot(const char* tag);

// A minimal console (MIPS) executable header.
std::string mipsElf();
