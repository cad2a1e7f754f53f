// The top may use any folder.
#pragma once
#include "menus/fine.h"
#include "hdd/hdd_manager.h"
