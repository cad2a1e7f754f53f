/*
 * Opens the console root named by the VARROW_CONSOLE environment variable, or /tmp/varrow-console
 * when it is unset, and returns 2 if that fails. The command line is ignored, and the console
 * entry runs with the single argument "mc0:/BOOT/BOOT.ELF".
 */
#include <cstdlib>
#include <string>

#include "platform/host/host_main.h"
#include "platform/host/root.h"

int hostMain(int, char**, int (*consoleEntry)(int, char**)) {
  std::string error;
  const char* root = std::getenv("VARROW_CONSOLE");
  if (!hostOpenConsoleRoot(root ? root : "/tmp/varrow-console", &error)) return 2;
  static char arg0[] = "mc0:/BOOT/BOOT.ELF";
  char* args[] = {arg0, nullptr};
  return consoleEntry(1, args);
}
