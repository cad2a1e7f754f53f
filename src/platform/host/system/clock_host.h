// Host side of the platform clock: real time, or the virtual time of headless
// runs, which moves only by whole frame periods and by waits.
#pragma once
#include <cstdint>

void hostClockUseVirtual(bool on);
bool hostClockIsVirtual();
// One frame period of the given kit display mode: 20 ms in PAL, 1/60 s otherwise.
void hostClockAdvanceFrame(int gsMode);
// Real mode: sleeps until the next frame period boundary of that mode.
void hostClockSleepToVblank(int gsMode);
