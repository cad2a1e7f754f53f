// The backend in use.
#include "platform/host/backend/backend.h"

namespace {

std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

}  // namespace

Backend& hostBackend() {
  std::unique_ptr<Backend>& backend = current();
  if (!backend) backend = makeIdleBackend();
  return *backend;
}

void hostInstallBackend(std::unique_ptr<Backend> backend) { current() = std::move(backend); }
