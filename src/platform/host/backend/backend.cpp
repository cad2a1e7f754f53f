// The backend in use.
#include "platform/host/backend/backend.h"

#include "platform/host/system/host_state.h"

namespace {

std::unique_ptr<Backend>& current() { return hostState().backend; }

}  // namespace

Backend& hostBackend() {
  std::unique_ptr<Backend>& backend = current();
  // The idle backend is made on demand, so after hostInstallBackend(nullptr) the next call here
  // builds a fresh one.
  if (!backend) backend = makeIdleBackend();
  return *backend;
}

void hostInstallBackend(std::unique_ptr<Backend> backend) { current() = std::move(backend); }
