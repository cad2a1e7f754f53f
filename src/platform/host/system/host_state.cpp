#include "platform/host/system/host_state.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The one pointer to the current state: the console calls the platform's free
// functions, which find their state here.
HostState* current = nullptr;

}  // namespace

HostState& hostState() {
  if (!current) {
    std::fputs("varrow: the host was used before its state was made\n", stderr);
    std::abort();
  }
  return *current;
}

HostStateScope::HostStateScope() : state_(std::make_unique<HostState>()), previous_(current) {
  current = state_.get();
}

HostStateScope::~HostStateScope() {
  closeAllDescriptors();
  state_->devices.byName.clear();
  state_.reset();
  current = previous_;
}
