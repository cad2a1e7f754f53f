// The group loaders: which modules each device group needs, in which order,
// with which arguments, and the once-only flags that keep them to one load.
#include "core/modules.h"

#include <cstdio>

#include "assets/modules.h"
#include "core/core_state.h"
#include "core/hooks.h"
#include "core/language.h"
#include "core/modules_internal.h"
#include "core/net_args.h"
#include "core/settings.h"
#include "platform/cdvd.h"
#include "platform/iop.h"
#include "platform/mcserv.h"

namespace {

// Partition driver: "-o" "4" "-n" "20"; file system: "-m" "4" "-o" "10" "-n" "40".
constexpr char kHddArgs[] = "-o\0" "4\0" "-n\0" "20";
constexpr char kPfsArgs[] = "-m\0" "4\0" "-o\0" "10\0" "-n\0" "40";
// Each argument keeps its NUL, and sizeof also counts the last one. That gives 3+2+3+3 = 11 bytes
// for the partition driver and 3+2+3+3+3+3 = 17 for the file system.
static_assert(sizeof kHddArgs == 11 && sizeof kPfsArgs == 17);
constexpr char kFtpArgs[] = "-anonymous";  // passed without its NUL

// The flags describe what is in the IOP: a reset (start-up, or a test's new
// console) leaves nothing loaded.
void forgetAfterIopReset() {
  // The flags hold only for the IOP reset they were taken at. A new reset count clears every flag
  // and the mass-storage origin, so each group loads again on its next need.
  if (iopResetCount() == coreState().flagsResetCount) return;
  coreState().flagsResetCount = iopResetCount();
  coreState().moduleFlags = {};
  coreState().usbMassOrigin = 0;
}

int runImage(Irx module, int argLen = 0, const char* args = nullptr) {
  return iopRunModuleImage(irxImage(module), argLen, args, nullptr);
}

// Runs a module once under its flag.
void runOnce(uint8_t& flag, Irx module, int argLen = 0, const char* args = nullptr) {
  // The flag is set whatever the run returns, so a module that failed is not run again before the
  // next IOP reset.
  if (flag) return;
  runImage(module, argLen, args);
  flag = 1;
}

int loadUsbDriver(const char* path, Irx builtIn) {
  // The outer value is saved and put back, so a driver load started inside another leaves the flag
  // as the outer load set it.
  bool outer = coreState().usbDriverLoading;
  coreState().usbDriverLoading = true;
  int r = loadModuleFileOrImage(path, irxImage(builtIn));
  coreState().usbDriverLoading = outer;
  return r;
}

}  // namespace

// True for any path starting "mass" while a USB driver's file is being read and the mass-storage
// flag is clear. An empty path fails at its first byte.
bool moduleFileReadBlocked(const char* path) {
  return coreState().usbDriverLoading && !coreState().moduleFlags.usbMass && path[0] == 'm' && path[1] == 'a' && path[2] == 's' &&
         path[3] == 's';
}

// No flag guards this set, so each call runs the whole base set again. The card client is started
// only after both card modules.
void loadBaseModules() {
  forgetAfterIopReset();
  runImage(Irx::File_Manager);
  runImage(Irx::File_Manager_Rpc);
  runImage(Irx::AllowDVDV);
  iopLoadModule("rom0:SIO2MAN", 0, nullptr);
  runImage(Irx::mcman_cex);
  runImage(Irx::mcserv);
  iopLoadModule("rom0:PADMAN", 0, nullptr);
  // The file I/O client needs no start of its own here; the card client does.
  mcInit(0);
}

void loadDev9() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.dev9Loaded) return;
  int r = runImage(Irx::dev9);
  // Tried once whatever the result. Only a start with a result of 0 or more sets dev9Present,
  // which the shutdown reads before it closes the hard disk and switches the bay off.
  coreState().moduleFlags.dev9Loaded = 1;
  if (r >= 0) coreState().moduleFlags.dev9Present = 1;
}

void loadPowerService() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.powerInit) return;
  // The power module has its own flag. The service start and the bay driver happen only on the
  // first call after a reset, and powerInit is set last.
  runOnce(coreState().moduleFlags.powerModule, Irx::Poweroff_Handler);
  startPowerService();
  loadDev9();
  coreState().moduleFlags.powerInit = 1;
}

void loadNetStack() {
  forgetAfterIopReset();
  loadDev9();
  runOnce(coreState().moduleFlags.netStack, Irx::TcpIp_Stack);
  if (!coreState().moduleFlags.smap) {
    // The address file is read just before the network driver first runs, which then receives
    // netArgLength bytes of the block. Later calls leave the driver and block alone.
    if (coreHooks.loadNetConfig) coreHooks.loadNetConfig();
    runImage(Irx::smap_driver, coreState().netArgLength, coreState().netArgBlock);
    coreState().moduleFlags.smap = 1;
  }
}

void loadHddModules() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.hddSet) return;
  // Shown only on the first call after a reset, before the power service, the bay driver and the
  // three disk drivers.
  showNotice(lang(8));
  loadPowerService();
  loadDev9();
  runOnce(coreState().moduleFlags.atad, Irx::atad);
  runOnce(coreState().moduleFlags.hddDriver, Irx::hdd_driver, sizeof kHddArgs, kHddArgs);
  runOnce(coreState().moduleFlags.pfsDriver, Irx::pfs_driver, sizeof kPfsArgs, kPfsArgs);
  coreState().moduleFlags.hddSet = 1;
}

void loadHostClient() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.hostClient) return;
  loadPowerService();
  loadNetStack();
  runImage(Irx::host_client);
  coreState().moduleFlags.hostClient = 1;
}

void loadVmcDriver() {
  forgetAfterIopReset();
  runOnce(coreState().moduleFlags.vmc, Irx::vmc_fs);
}

void loadFtpServer() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.ftpServer) return;
  loadNetStack();
  // The length is sizeof minus one, 10 bytes, so the server gets "-anonymous" without its NUL.
  runImage(Irx::ftp_server, sizeof kFtpArgs - 1, kFtpArgs);
  coreState().moduleFlags.ftpServer = 1;
}

void loadNetfsServer() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.netfsServer) return;
  loadNetStack();
  runImage(Irx::PS2_TcpFileDriver);
  coreState().moduleFlags.netfsServer = 1;
}

void loadCdvdModules() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.cdvdSet) return;
  runImage(Irx::cdvd_fs);
  runImage(Irx::testcdmod);
  // The drive is started only after both CD/DVD modules have run, and the cdfs binding comes last.
  cdInit(CDVD_INIT_NOCHECK);
  cdfsBind();
  coreState().moduleFlags.cdvdSet = 1;
}

void loadUsbHost() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.usbHost) return;
  // Set only when loadModuleFileOrImage gives 1 or 2. A 0 (no file read and no image run) leaves
  // the flag clear, so the next call tries again.
  if (loadUsbDriver(settings().USBD_FILE, Irx::usbd) != 0) coreState().moduleFlags.usbHost = 1;
}

void loadUsbMass() {
  forgetAfterIopReset();
  loadUsbHost();
  if (coreState().moduleFlags.usbHost && !coreState().moduleFlags.usbMass) {
    coreState().usbMassOrigin = loadUsbDriver(settings().USBMASS_FILE, Irx::usbhdfsd);
    if (coreState().usbMassOrigin != 0) {
      // About 0.3 s (three units) for the driver to settle, before the flag is set.
      busyDelay(3);
      coreState().moduleFlags.usbMass = 1;
    }
  }
  // Recomputed on every call. An origin of 1 (the built-in image) gives 10 units; an origin of 2
  // or 0 gives 1.
  coreState().massUnitCount = coreState().usbMassOrigin == 1 ? 10 : 1;
}

void loadUsbKbdDriver() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.usbKbd) return;
  loadUsbHost();
  // The keyboard driver needs the USB host driver; without it nothing is tried and the keyboard
  // flag stays clear.
  if (!coreState().moduleFlags.usbHost) return;
  if (loadUsbDriver(settings().USBKBD_FILE, Irx::usb_keyboard) != 0) coreState().moduleFlags.usbKbd = 1;
}

bool loadHdlInfo() {
  forgetAfterIopReset();
  // False when already run since the last reset, so the caller binds the service only once.
  if (coreState().moduleFlags.hdlInfo) return false;
  showNotice(lang(7));
  runImage(Irx::hdl_info);
  coreState().moduleFlags.hdlInfo = 1;
  return true;
}

void loadNetworkServers() {
  forgetAfterIopReset();
  if (coreState().moduleFlags.netServers) return;
  loadHddModules();
  loadUsbMass();
  showNotice(lang(9));
  // Read here even when the network driver already runs. The net stack under loadNetfsServer reads
  // the file again only if that driver has not run yet.
  if (coreHooks.loadNetConfig) coreHooks.loadNetConfig();
  loadNetfsServer();
  loadFtpServer();
  coreState().moduleFlags.netServers = 1;
}
