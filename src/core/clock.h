// The millisecond clock every timed behaviour reads.
#pragma once
#include <cstdint>

void clockStart();
uint64_t clockNow();  // milliseconds since the last clockStart
void clockStop();
