// The group loaders: which modules each device group needs, in which order,
// with which arguments, and the once-only flags that keep them to one load.
#include "core/modules.h"

#include <cstdio>

#include "assets/modules.h"
#include "core/hooks.h"
#include "core/language.h"
#include "core/modules_internal.h"
#include "core/net_args.h"
#include "core/settings.h"
#include "platform/cdvd.h"
#include "platform/iop.h"
#include "platform/mcserv.h"

ModuleFlags moduleFlags{};
int usbMassOrigin = 0;
int massUnitCount = 1;

namespace {

// Partition driver: "-o" "4" "-n" "20"; file system: "-m" "4" "-o" "10" "-n" "40".
constexpr char kHddArgs[] = "-o\0" "4\0" "-n\0" "20";
constexpr char kPfsArgs[] = "-m\0" "4\0" "-o\0" "10\0" "-n\0" "40";
static_assert(sizeof kHddArgs == 11 && sizeof kPfsArgs == 17);
constexpr char kFtpArgs[] = "-anonymous";  // passed without its NUL

// The flags describe what is in the IOP: a reset (start-up, or a test's new
// console) leaves nothing loaded.
unsigned flagsResetCount = 0;

void forgetAfterIopReset() {
  if (iopResetCount() == flagsResetCount) return;
  flagsResetCount = iopResetCount();
  moduleFlags = {};
  usbMassOrigin = 0;
}

int runImage(Irx module, int argLen = 0, const char* args = nullptr) {
  return iopRunModuleImage(irxImage(module), argLen, args, nullptr);
}

// Runs a module once under its flag.
void runOnce(uint8_t& flag, Irx module, int argLen = 0, const char* args = nullptr) {
  if (flag) return;
  runImage(module, argLen, args);
  flag = 1;
}

// Set while a USB driver's own file is being read: a "mass:" file cannot be
// read before the mass-storage driver runs.
bool usbDriverLoading = false;

int loadUsbDriver(const char* path, Irx builtIn) {
  bool outer = usbDriverLoading;
  usbDriverLoading = true;
  int r = loadModuleFileOrImage(path, irxImage(builtIn));
  usbDriverLoading = outer;
  return r;
}

}  // namespace

bool moduleFileReadBlocked(const char* path) {
  return usbDriverLoading && !moduleFlags.usbMass && path[0] == 'm' && path[1] == 'a' && path[2] == 's' &&
         path[3] == 's';
}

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
  if (moduleFlags.dev9Loaded) return;
  int r = runImage(Irx::dev9);
  moduleFlags.dev9Loaded = 1;
  if (r >= 0) moduleFlags.dev9Present = 1;
}

void loadPowerService() {
  forgetAfterIopReset();
  if (moduleFlags.powerInit) return;
  runOnce(moduleFlags.powerModule, Irx::Poweroff_Handler);
  startPowerService();
  loadDev9();
  moduleFlags.powerInit = 1;
}

void loadNetStack() {
  forgetAfterIopReset();
  loadDev9();
  runOnce(moduleFlags.netStack, Irx::TcpIp_Stack);
  if (!moduleFlags.smap) {
    if (coreHooks.loadNetConfig) coreHooks.loadNetConfig();
    runImage(Irx::smap_driver, netArgLength, netArgBlock);
    moduleFlags.smap = 1;
  }
}

void loadHddModules() {
  forgetAfterIopReset();
  if (moduleFlags.hddSet) return;
  showNotice(lang(8));
  loadPowerService();
  loadDev9();
  runOnce(moduleFlags.atad, Irx::atad);
  runOnce(moduleFlags.hddDriver, Irx::hdd_driver, sizeof kHddArgs, kHddArgs);
  runOnce(moduleFlags.pfsDriver, Irx::pfs_driver, sizeof kPfsArgs, kPfsArgs);
  moduleFlags.hddSet = 1;
}

void loadHostClient() {
  forgetAfterIopReset();
  if (moduleFlags.hostClient) return;
  loadPowerService();
  loadNetStack();
  runImage(Irx::host_client);
  moduleFlags.hostClient = 1;
}

void loadVmcDriver() {
  forgetAfterIopReset();
  runOnce(moduleFlags.vmc, Irx::vmc_fs);
}

void loadFtpServer() {
  forgetAfterIopReset();
  if (moduleFlags.ftpServer) return;
  loadNetStack();
  runImage(Irx::ftp_server, sizeof kFtpArgs - 1, kFtpArgs);
  moduleFlags.ftpServer = 1;
}

void loadNetfsServer() {
  forgetAfterIopReset();
  if (moduleFlags.netfsServer) return;
  loadNetStack();
  runImage(Irx::PS2_TcpFileDriver);
  moduleFlags.netfsServer = 1;
}

void loadCdvdModules() {
  forgetAfterIopReset();
  if (moduleFlags.cdvdSet) return;
  runImage(Irx::cdvd_fs);
  runImage(Irx::testcdmod);
  cdInit(CDVD_INIT_NOCHECK);
  cdfsBind();
  moduleFlags.cdvdSet = 1;
}

void loadUsbHost() {
  forgetAfterIopReset();
  if (moduleFlags.usbHost) return;
  if (loadUsbDriver(Settings->USBD_FILE, Irx::usbd) != 0) moduleFlags.usbHost = 1;
}

void loadUsbMass() {
  forgetAfterIopReset();
  loadUsbHost();
  if (moduleFlags.usbHost && !moduleFlags.usbMass) {
    usbMassOrigin = loadUsbDriver(Settings->USBMASS_FILE, Irx::usbhdfsd);
    if (usbMassOrigin != 0) {
      busyDelay(3);
      moduleFlags.usbMass = 1;
    }
  }
  massUnitCount = usbMassOrigin == 1 ? 10 : 1;
}

void loadUsbKbdDriver() {
  forgetAfterIopReset();
  if (moduleFlags.usbKbd) return;
  loadUsbHost();
  if (!moduleFlags.usbHost) return;
  if (loadUsbDriver(Settings->USBKBD_FILE, Irx::usb_keyboard) != 0) moduleFlags.usbKbd = 1;
}

bool loadHdlInfo() {
  forgetAfterIopReset();
  if (moduleFlags.hdlInfo) return false;
  showNotice(lang(7));
  runImage(Irx::hdl_info);
  moduleFlags.hdlInfo = 1;
  return true;
}

void loadNetworkServers() {
  forgetAfterIopReset();
  if (moduleFlags.netServers) return;
  loadHddModules();
  loadUsbMass();
  showNotice(lang(9));
  if (coreHooks.loadNetConfig) coreHooks.loadNetConfig();
  loadNetfsServer();
  loadFtpServer();
  moduleFlags.netServers = 1;
}
