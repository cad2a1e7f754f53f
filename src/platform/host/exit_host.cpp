/*
 * Flushes every stdio stream and closes any open window, then ends the process at once with _Exit,
 * so atexit handlers and static destructors never run.
 */
#include "platform/host/exit_host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host/window.h"

void hostExit(int status) {
  std::fflush(nullptr);
  if (hostWindowIsOpen()) hostWindowClose();
  std::_Exit(status);
}
