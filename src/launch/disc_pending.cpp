// Temporary body until disc recognition lands.
#include "launch/disc.h"

int pollDiscType() { return 0; }
