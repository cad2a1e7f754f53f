// Time as the platform keeps it. Headless runs use a virtual clock that only
// moves when the program presents a frame or waits, so nothing ever spins on it.
#pragma once
#include <cstdint>

// Microseconds since the platform started (monotonic).
uint64_t platformMicros();

// Lets the given time pass (a real sleep, or an advance of the virtual clock).
void platformWaitMicros(uint64_t micros);

// The local calendar time in the console's time layout (see IoStat).
void platformLocalTime(uint8_t out[8]);
