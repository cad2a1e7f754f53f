// Temporary definitions until the start-up globals land.
#include "launch/globals.h"

char PathfoldDir[kPathSize] = {};
