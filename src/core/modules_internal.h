// Between the group loaders and the module-file and power helpers.
#pragma once

// The power service's init and the power button's callback.
void startPowerService();
