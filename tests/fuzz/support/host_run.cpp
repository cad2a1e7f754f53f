// The fuzz run's host state, made before the first input and kept until the
// program ends (never torn down: the run ends with the process).
#include "platform/host/system/host_state.h"

namespace {

[[maybe_unused]] HostStateScope* const run = new HostStateScope;

}  // namespace
