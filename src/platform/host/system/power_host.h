// Host side of the power service.
#pragma once

// The power service's part of the host's state: the program's callback for the button.
struct PowerState {
  void (*callback)(void*) = nullptr;
  void* arg = nullptr;
};

// The console's power button (closing the window): the program's callback
// when it set one, otherwise the console shuts down.
void hostPowerButton();
