// The pad and keyboard drivers: SIO2MAN and PADMAN bring up the pad library's
// ports, PS2KBD the USB keyboard device "usbkbd".
#include "platform/host/input/keyboard_host.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/setup.h"

void hostSetupPads() {
  registerDriver("SIO2MAN", [](const char*, int) { return 0; });
  registerDriver("PADMAN", [](const char*, int) { return 0; });
  registerDriver("PS2KBD", [](const char*, int) { return hostKeyboardDriverStart(); });
}
