// The I/O processor: reset and module loading. A module activates its driver
// (a device of the file I/O service, the pad or keyboard library's source ...).
#pragma once
#include <cstdint>
#include <span>

// Restarts the IOP with only its ROM modules; every loaded driver is gone.
int iopReset();
// The number of the IOP's last reset (0 before the first): it changes at every
// reset, and what was loaded before it is gone.
unsigned iopResetCount();

// Runs a module image held in EE memory; args is the argument block of argLen
// bytes (NUL-separated strings). Returns the module id >= 0 or a negative error;
// *moduleResult (may be null) receives the module's own start result.
int iopRunModuleImage(std::span<const uint8_t> image, int argLen, const char* args, int* moduleResult);

// Loads a module by its IOP path ("rom0:SIO2MAN", "mc0:/SYS/USBD.IRX", ...).
int iopLoadModule(const char* path, int argLen, const char* args);

// True when the driver named by a module is running ("USBHDFSD", "PS2HDD" ...).
bool iopDriverLoaded(const char* driverName);
