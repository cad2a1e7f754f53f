// One pass of the launcher loop: disc status, timers, drawing, input, launching.
#pragma once

void launcherPass();
