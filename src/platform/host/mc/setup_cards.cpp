// The card drivers and media of the console root.
#include <sys/stat.h>

#include "platform/debug.h"
#include "platform/host/fileio/device.h"
#include "platform/host/mc/card_format.h"
#include "platform/host/mc/card_slots.h"
#include "platform/host/mc/mc_devices.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/setup.h"

// Registers the card drivers, which by modules.h must happen before the program starts.
void hostSetupCards(const std::string& root, bool isNew) {
  mcfs::cardSlotsSetRoot(root);
  // Only a new console gets images created, and an existing image is never overwritten.
  if (isNew) {
    // A new console comes with two freshly formatted 8 MB cards (with ECC).
    for (int port = 0; port < 2; ++port) {
      std::string path = mcfs::cardSlotImagePath(port);
      struct stat st;
      if (::stat(path.c_str(), &st) == 0) continue;
      // A failed creation is only logged, leaving that slot empty.
      if (int r = mcfs::createCardFile(path, true); r < 0) dbgPrintf("cannot create %s (%d)\n", path.c_str(), r);
    }
  }
  // The "mc" device appears only when the MCMAN driver starts, not during setup.
  registerDriver("MCMAN", [](const char*, int) {
    registerDevice("mc", mcfs::makeSlotDevice());
    return 0;
  });
  // MCSERV brings up no device; being loaded is what mcInit and usable check for.
  registerDriver("MCSERV", [](const char*, int) { return 0; });
  registerDriver("VMCFS", [](const char*, int) {
    registerDevice("vmc", mcfs::makeVirtualCardDevice());
    return 0;
  });
  // Virtual card mounts are kept across IOP state under "vmc" in the text form
  // saveVirtualCardMounts produces.
  registerIopState("vmc", mcfs::saveVirtualCardMounts, mcfs::restoreVirtualCardMounts);
}
