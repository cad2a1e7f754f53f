// The EE kernel's calls that end or replace the running program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// Exit to the console's own menu.
[[noreturn]] void kernelExit(int code);

// Load and start a program by the kernel: a path or a loader command
// ("moduleload", "moduleload2 rom1:UDNL rom1:DVDCNF", "rom0:PS1DRV").
[[noreturn]] void kernelLoadExecPs2(const char* path, int argc, char** argv);

// Start a program image held in memory (the program-loader stage) with its arguments.
[[noreturn]] void kernelExecPs2(std::span<const uint8_t> image, int argc, char** argv);
