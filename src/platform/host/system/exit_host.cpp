/*
 * Ends the process after flushing streams and shutting the backend down.
 */
#include "platform/host/system/exit_host.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host/backend/backend.h"

void hostExit(int status) {
  std::fflush(nullptr);
  hostBackend().shutdown();
  std::_Exit(status);
}
