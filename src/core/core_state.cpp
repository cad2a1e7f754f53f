/*
 * Stops the program with a message when its state is used before being made, and reaches the
 * core's settings record.
 */
#include "core/core_state.h"

#include <cstdio>
#include <cstdlib>

void consoleStateMissing() {
  std::fputs("varrow: the console program was used before its state was made\n", stderr);
  std::abort();
}

SettingsRecord& settings() { return coreState().settings; }
