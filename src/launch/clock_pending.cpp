// Temporary body until the millisecond clock lands.
#include "launch/clock.h"

#include "platform/clock.h"

static uint64_t startMicros = 0;
void clockStart() { startMicros = platformMicros(); }
uint64_t clockNow() { return (platformMicros() - startMicros) / 1000; }
void clockStop() {}
