// Temporary body until the icon maker lands: nothing is written.
#include "browser/icon_maker.h"

void newIconCommand(const char*) {}
