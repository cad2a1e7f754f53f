// The backend in use.
#include "platform/host/backend/backend.h"

#include "platform/host/backend/real_time.h"

namespace {

std::unique_ptr<Backend>& current() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

}  // namespace

Backend& hostBackend() {
  std::unique_ptr<Backend>& backend = current();
  if (!backend) backend = std::make_unique<RealTimeBackend>();
  return *backend;
}

void hostInstallBackend(std::unique_ptr<Backend> backend) { current() = std::move(backend); }
