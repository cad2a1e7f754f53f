// Temporary bodies until the launch dispatcher lands.
#include "launch/dispatch.h"

void launchPath(const char*) {}
int checkElf(const char*) { return 0; }
