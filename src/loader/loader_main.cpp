// The loader stage's entry.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "loader/loader.h"
#include "platform/debug.h"
#include "platform/host/system/host_state.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"

// Every outcome other than a successful exec ends with status 0: no console root, no path
// argument, a file that cannot be read, or a program that cannot run here. Each of these writes a
// debug line, except a start with only one argument.
int main(int argc, char** argv) {
  HostStateScope host;
  // The IOP is not reset: the drivers, mounts and the "host:" redirection of
  // the main program come back from the state it left in the environment.
  const char* root = std::getenv("VARROW_CONSOLE");
  std::string error;
  // A missing VARROW_CONSOLE and a failed open both end the stage. The error text is appended only
  // when the open filled it in.
  if (!root || !hostOpenConsoleRoot(root, &error)) {
    dbgPrintf("Loader: no console root%s%s\n", error.empty() ? "" : ": ", error.c_str());
    return 0;
  }
  // The saved IOP state is restored only when the variable is set, and only after the console root
  // has been opened.
  if (const char* state = std::getenv("VARROW_IOP_STATE")) restoreIopState(state);

  if (argc == 1) return 0;
  // The load path is taken from argv[0], and only when there are exactly two arguments. Any other
  // count leaves the path empty, and the next check reports that as a load failure.
  std::string loadPath = argc == 2 && argv[0] ? argv[0] : "";

  std::vector<unsigned char> program;
  if (loadPath.empty() || !readProgram(loadPath, &program)) {
    dbgPrintf("Loader: cannot load \"%s\"\n", loadPath.c_str());
    return 0;
  }
  std::string argv0 = programArgv0(loadPath);
  // The exec calls return only when they fail, so every case that reaches the next line reports
  // the failure and ends with 0.
  switch (programKind(program)) {
    case ProgramKind::Host:
      execHostProgram(program, argv0);
      dbgPrintf("Loader: cannot start \"%s\"\n", loadPath.c_str());
      return 0;
    case ProgramKind::Console:
      // An empty VARROW_ELF_RUNNER counts as unset, and the program is then only reported.
      if (const char* runner = std::getenv("VARROW_ELF_RUNNER"); runner && *runner) {
        execWithRunner(runner, program, argv0);
        dbgPrintf("Loader: cannot run VARROW_ELF_RUNNER \"%s\"\n", runner);
      } else {
        dbgPrintf("Loader: \"%s\" is a console program; set VARROW_ELF_RUNNER to run it\n", loadPath.c_str());
      }
      return 0;
    case ProgramKind::Other:
      dbgPrintf("Loader: \"%s\" is no program this machine can run\n", loadPath.c_str());
      return 0;
  }
  // Reached only for a value outside the three kinds.
  return 0;
}
