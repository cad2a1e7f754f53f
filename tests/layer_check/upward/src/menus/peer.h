// One tool reaching into another.
#include "hdd/hdd_manager.h"
