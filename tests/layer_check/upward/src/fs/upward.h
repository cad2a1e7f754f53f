// The file layer reaching up into the screen.
#pragma once
#include "core/clock.h"
#include "ui/screen.h"
