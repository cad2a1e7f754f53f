// A console root of the fuzz run's own in a temporary folder, opened once and
// removed when the program ends.
#pragma once
#include <string>

namespace fuzz {

// The root's host folder; the devices are set up on the first call.
const std::string& consoleRoot();
// A temporary folder of the run (removed at exit) for scratch files.
const std::string& scratchFolder();

}  // namespace fuzz
