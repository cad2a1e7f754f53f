// Uses only what is below it.
#pragma once
#include "core/clock.h"
#include "fs/paths.h"
#include "ui/screen.h"
