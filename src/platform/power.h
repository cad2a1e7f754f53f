// The power-off service.
#pragma once

int powerInit();
void powerSetCallback(void (*callback)(void*), void* arg);
[[noreturn]] void powerShutdown();
