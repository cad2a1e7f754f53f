// Temporary body until the dialogs land: the message goes to the debug output
// and counts as confirmed.
#include "platform/debug.h"
#include "ui/dialog.h"

int confirmDialog(const char* message) {
  dbgPrintf("confirmDialog: %s\n", message);
  return 1;
}
