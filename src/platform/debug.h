// Debug output: the console's standard output, one line at a time.
#pragma once

void dbgPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
