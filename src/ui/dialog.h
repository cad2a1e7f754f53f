// Dialogs drawn over the current screen.
#pragma once

// Shows message with OK and CANCEL; 1 when confirmed with OK, -1 for CANCEL
// or the back button.
int confirmDialog(const char* message);
