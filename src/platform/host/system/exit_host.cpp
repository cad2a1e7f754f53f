#include "platform/host/system/exit_host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host/backend/sdl/window.h"

void hostExit(int status) {
  std::fflush(nullptr);
  if (hostWindowIsOpen()) hostWindowClose();
  std::_Exit(status);
}
