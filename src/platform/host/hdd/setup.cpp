// The hard-disk drivers and, for a new console root, a new formatted disk.
#include <sys/stat.h>

#include "platform/debug.h"
#include "platform/host/hdd/device.h"
#include "platform/host/hdd/disk.h"
#include "platform/host/system/modules.h"
#include "platform/host/hdd/pfs_device.h"
#include "platform/host/system/setup.h"

namespace {

// The image is created sparse, so it doesn't take the full 40 GiB on the host at once.
constexpr uint64_t kNewDiskBytes = 40ull << 30;  // 40 GiB, sparse

// The expansion bay: its one control switches the bay off before power-off.
struct Dev9Device : Device {
  int devctl(int, const char*, int cmd, void*, unsigned, void*, unsigned) override {
    // Both commands are accepted and do nothing; any other command is refused.
    return cmd == 0x4401 || cmd == 0x4402 ? 0 : FIO_EINVAL;
  }
};

}  // namespace

void hddRegisterDrivers() {
  registerDriver("PS2DEV9", [](const char*, int) {
    registerDevice("dev9x", std::make_shared<Dev9Device>());
    return 0;
  });
  // This driver and HDLDSVR load without registering a device.
  registerDriver("PS2ATAD", [](const char*, int) { return 0; });
  registerDriver("PS2HDD", [](const char*, int) {
    registerDevice("hdd", std::make_shared<HddDevice>());
    return 0;
  });
  registerDriver("HDLDSVR", [](const char*, int) { return 0; });  // hdd_gameinfo.cpp
  registerDriver("PS2FS", [](const char*, int) {
    auto pfs = std::make_shared<PfsDevice>();
    // This becomes the current device; the previous one is only held weakly and is released once
    // nothing else holds it.
    pfsSetCurrentDevice(pfs);
    registerDevice("pfs", pfs);
    return 0;
  });
  registerIopState(
      "pfs",
      [] {
        auto pfs = pfsCurrentDevice();
        // Mounts are saved or restored only while the registered "pfs" device is the current one;
        // otherwise an empty string is saved.
        return pfs && findDevice("pfs") == pfs ? pfs->saveMounts() : std::string();
      },
      [](const std::string& text) {
        auto pfs = pfsCurrentDevice();
        if (pfs && findDevice("pfs") == pfs) pfs->restoreMounts(text);
      });
}

void hostSetupHdd(const std::string& root, bool isNew) {
  hddHostSetRoot(root);
  hddRegisterDrivers();
  struct stat st;
  // This runs only for a new root whose image doesn't exist yet, so an existing image is never
  // replaced.
  if (!isNew || ::stat(hddHost().imagePath.c_str(), &st) == 0) return;
  int r = apaCreateSparse(hddHost().imagePath, kNewDiskBytes);
  if (r == 0) r = hddFormatDisk();
  // A failure is only logged, and setup goes on without the disk.
  if (r < 0) dbgPrintf("hdd0.img: cannot create the disk image (%d)\n", r);
}
