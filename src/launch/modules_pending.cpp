// Temporary bodies until the module loaders land: each runs its drivers' images once.
#include <cstdint>
#include <span>
#include <string>

#include "fs/listing.h"
#include "launch/modules.h"
#include "platform/host/modules.h"
#include "platform/iop.h"

// Names already loaded are skipped, so repeated group loads run each image once.
static void runDriver(const char* name) {
  if (iopDriverLoaded(name)) return;
  const std::string image = moduleImageFor(name);
  iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr);
}

void loadHddModules() {
  runDriver("PS2DEV9");
  runDriver("PS2ATAD");
  runDriver("PS2HDD");
  runDriver("PS2FS");
}

void loadUsbMass() {
  runDriver("USBD");
  runDriver("USBHDFSD");
  // The mass-storage unit count is set to 10 on every call, even when both drivers were already
  // loaded.
  massUnitCount = 10;
}

void loadHostClient() { runDriver("PS2HOST"); }
void loadVmcDriver() { runDriver("VMCFS"); }
void loadCdvdModules() { runDriver("CDVD"); }
