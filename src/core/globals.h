// Start-up values that other subsystems read, and the launcher's message line,
// held in the core's part of the program's state (core/core_state.h).
#pragma once

constexpr int kPathSize = 1025;

enum class BootDevice { Unknown, Disc, MemoryCard, UsbMass, NetHost, HardDisk };
