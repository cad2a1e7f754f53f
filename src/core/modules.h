// IOP module loading: the base set at start-up, every other group of drivers
// once, on first need. A flag set means the group was tried (loaded or failed);
// only the USB loaders retry a load that found no module at all.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct ModuleFlags {
  uint8_t netServers;
  uint8_t hddSet;
  uint8_t cdvdSet;
  uint8_t usbHost;
  uint8_t usbMass;
  uint8_t smap;
  uint8_t hostClient;
  uint8_t ftpServer;
  uint8_t usbKbd;
  uint8_t vmc;
  uint8_t hdlInfo;
  uint8_t powerModule;
  uint8_t powerInit;
  uint8_t dev9Loaded;
  uint8_t dev9Present;  // the expansion bay driver started (result >= 0)
  uint8_t netStack;
  uint8_t atad;
  uint8_t hddDriver;
  uint8_t pfsDriver;
  uint8_t netfsServer;
};

// The flags, what loadModuleFileOrImage gave for the mass-storage driver and
// the units it serves are kept in the core's part of the program's state
// (core/core_state.h): moduleFlags, usbMassOrigin, massUnitCount.

void loadBaseModules();
void loadDev9();
void loadPowerService();
void loadNetStack();
void loadHddModules();
void loadHostClient();
void loadVmcDriver();
void loadFtpServer();
void loadNetfsServer();
void loadCdvdModules();
void loadUsbHost();
void loadUsbMass();
void loadUsbKbdDriver();
// True when the game information module ran now (its service is then to be bound).
bool loadHdlInfo();

// The PS2Net command's drivers: hard disk, USB, then the network file and FTP
// servers, once.
void loadNetworkServers();
// Closes the hard disk's files, switches the expansion bay off and cuts the power.
void shutdownConsole();

// Runs the module file named by a setting (path may be empty), falling back to
// the built-in image. 2: the file's run answered (whatever the sign); 1: the
// built-in image's run answered; 0: neither.
int loadModuleFileOrImage(const char* path, std::span<const uint8_t> image);

// True while a USB driver's own file would need the mass-storage driver that
// is not running yet (the file is then not read and the built-in image serves).
bool moduleFileReadBlocked(const char* path);

// Lets the drivers settle: units of about a tenth of a second (a platform wait).
void busyDelay(int units);
