/*
 * The console entry returns 0 at once, with no start-up or loop.
 */
#include "launch/entry.h"
int consoleMain(int, char**) { return 0; }
