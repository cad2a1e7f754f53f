// The skin the screen shows: none until a skin picture is loaded.
#include "ui/skin.h"

