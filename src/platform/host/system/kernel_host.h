// Host side of the kernel calls.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splits a command line into its words: blanks separate, single and double
// quotes group, a backslash takes the next character as it is. No shell runs it.
std::vector<std::string> splitCommandLine(std::string_view line);
