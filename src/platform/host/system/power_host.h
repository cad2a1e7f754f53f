// Host side of the power service.
#pragma once

// The console's power button (closing the window): the program's callback
// when it set one, otherwise the console shuts down.
void hostPowerButton();
