// The module groups: order, arguments, once-only loads, the driver files of
// the settings with their fall-back to the built-in images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/modules.h"
#include "config/ipconfig.h"
#include "core/core_state.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/listing.h"
#include "fs/whole_file_read.h"
#include "launch/dispatch_internal.h"
#include "platform/fileio.h"
#include "platform/host/system/modules.h"
#include "platform/iop.h"
#include "support/launch_disc.h"
#include "support/launch_run.h"
#include "support/pfs_support.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace {

// Each test gets its own launch root named modules and starts with the base driver set loaded. The
// root's parent folder is removed afterwards.
class Modules : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = openLaunchRoot("modules");
    ASSERT_FALSE(root_.empty());
    loadBaseModules();
  }
  // Removes the folder holding root_, meaning everything up to its last slash. With no slash,
  // rfind gives npos and the whole root_ string is taken.
  void TearDown() override { std::system(("rm -rf '" + root_.substr(0, root_.rfind('/')) + "'").c_str()); }

  // Writes data through the fio calls, creating or truncating the file. An ASSERT here ends only
  // this helper, so the calling test goes on after a failed write.
  void cardFile(const char* path, const std::string& data) {
    int fd = fioOpen(path, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(fioWrite(fd, data.data(), static_cast<int>(data.size())), static_cast<int>(data.size()));
    fioClose(fd);
  }

  std::string root_;
};

// The argument block a running driver was started with, as the IOP keeps it.
std::string argsOf(const char* driver) {
  // Reads the driver's arguments out of the saved IOP state text, where each sits on a line of the
  // form args.NAME=value. The leading newline and the equals sign keep one name from matching the
  // tail or prefix of another.
  std::string state = saveIopState();
  std::string key = std::string("\nargs.") + driver + "=";
  size_t at = state.find(key);
  // A state with no such line gives an empty string.
  if (at == std::string::npos) return "";
  // On the last line no newline follows. end is then npos, and substr takes the rest of the text.
  size_t end = state.find('\n', at + 1);
  return state.substr(at + key.size(), end - at - key.size());
}

TEST_F(Modules, BaseSetLoadsTheCardsAndFileManager) {
  for (const char* d : {"IOMANX", "FILEXIO", "SIO2MAN", "MCMAN", "MCSERV", "PADMAN"}) {
    EXPECT_TRUE(iopDriverLoaded(d)) << d;
  }
}

TEST_F(Modules, HardDiskSetLoadsOnceWithItsArguments) {
  std::strcpy(screen().status, "");
  // The first call loads the four hard-disk drivers and reports this in the status line.
  loadHddModules();
  EXPECT_STREQ(screen().status, "Loading HDD Modules...");
  for (const char* d : {"PS2DEV9", "PS2ATAD", "PS2HDD", "PS2FS"}) EXPECT_TRUE(iopDriverLoaded(d)) << d;
  EXPECT_EQ(argsOf("PS2HDD"), "-o\\04\\0-n\\020\\0");
  EXPECT_EQ(argsOf("PS2FS"), "-m\\04\\0-o\\010\\0-n\\040\\0");
  EXPECT_TRUE(coreState().moduleFlags.dev9Present);
  // A second hard-disk access loads nothing and shows nothing.
  std::strcpy(screen().status, "before");
  loadHddModules();
  EXPECT_STREQ(screen().status, "before");
}

TEST_F(Modules, MassStorageDriverFromTheCardOrBuiltIn) {
  // origin follows loadModuleFileOrImage's results: 2 when the card file was used, 1 when the
  // built-in image was. units is the mass unit count recorded with the driver that loaded.
  struct Case {
    const char* what;
    const char* setting;
    const char* cardData;  // written to mc0:/SYS/MASS.IRX when not null
    int origin;
    int units;
  } cases[] = {
      {"valid file on the card", "mc0:/SYS/MASS.IRX", "VARROW-IRX:USBHDFSD", 2, 1},
      {"not a module", "mc0:/SYS/MASS.IRX", "hello", 1, 10},
      {"missing file", "mc0:/SYS/NONE.IRX", nullptr, 1, 10},
      {"file on the very device it drives", "mass:/MASS.IRX", nullptr, 1, 10},
      {"no setting", "", nullptr, 1, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens the root again and reloads the base set before installing the driver.
    root_ = openLaunchRoot("modules");
    loadBaseModules();
    fioMkdir("mc0:/SYS");
    // The data is written together with its terminating zero byte.
    if (c.cardData) cardFile("mc0:/SYS/MASS.IRX", std::string(c.cardData, std::strlen(c.cardData) + 1));
    // The setting points at the card file, at a missing file, at the mass device itself or at
    // nothing. Every case but the valid file falls back to the built-in image.
    std::strcpy(settings().USBMASS_FILE, c.setting);
    loadUsbMass();
    EXPECT_EQ(coreState().usbMassOrigin, c.origin);
    EXPECT_EQ(coreState().massUnitCount, c.units);
    // Whichever way it came, the USB mass driver ends up loaded and its flag set.
    EXPECT_TRUE(iopDriverLoaded("USBHDFSD"));
    EXPECT_TRUE(coreState().moduleFlags.usbMass);
  }
}

TEST_F(Modules, HostDriverFileThatIsNoModuleFallsBack) {
  fioMkdir("mc0:/SYS");
  // The file exists but is not a module, so the built-in host driver is loaded instead.
  cardFile("mc0:/SYS/USBD.IRX", "not a module at all");
  std::strcpy(settings().USBD_FILE, "mc0:/SYS/USBD.IRX");
  loadUsbHost();
  EXPECT_TRUE(coreState().moduleFlags.usbHost);
  EXPECT_TRUE(iopDriverLoaded("USBD"));
}

TEST_F(Modules, FileOrImageResults) {
  // The built-in VMCFS image is copied to the card, giving a file that loads.
  std::string valid = moduleImageFor("VMCFS");
  fioMkdir("mc0:/SYS");
  cardFile("mc0:/SYS/GOOD.IRX", valid);
  cardFile("mc0:/SYS/BAD.IRX", "bad");
  std::span<const uint8_t> none;
  // 2 means the file loaded. 1 means the given image was used because the file failed or no path
  // was given. 0 means the file is missing and the image is empty.
  EXPECT_EQ(loadModuleFileOrImage("mc0:/SYS/GOOD.IRX", irxImage(Irx::vmc_fs)), 2);
  EXPECT_EQ(loadModuleFileOrImage("mc0:/SYS/BAD.IRX", irxImage(Irx::vmc_fs)), 1);
  EXPECT_EQ(loadModuleFileOrImage("", irxImage(Irx::vmc_fs)), 1);
  EXPECT_EQ(loadModuleFileOrImage("mc0:/SYS/NONE.IRX", none), 0);
  // A file that fails with nothing to fall back on still counts as the file's.
  EXPECT_EQ(loadModuleFileOrImage("mc0:/SYS/BAD.IRX", none), 2);
}

TEST_F(Modules, WholeFilesIntoMemory) {
  fioMkdir("mc0:/SYS");
  cardFile("mc0:/SYS/KEYS.KBD", "abc");
  // The whole file comes back byte for byte. An empty file, a missing one and a bare partition all
  // give an empty vector.
  EXPECT_EQ(loadFileToMemory("mc0:/SYS/KEYS.KBD"), (std::vector<uint8_t>{'a', 'b', 'c'}));
  cardFile("mc0:/SYS/EMPTY", "");
  EXPECT_TRUE(loadFileToMemory("mc0:/SYS/EMPTY").empty());
  EXPECT_TRUE(loadFileToMemory("mc0:/SYS/NONE").empty());
  EXPECT_TRUE(loadFileToMemory("hdd0:/__common").empty());
  // mass: and cdfs: read from the mass and cdrom folders under the root. The sizes are the lengths
  // of the texts written, 8 and 13.
  writeTree(root_ + "/mass", {{"DRV/X.IRX", "from usb"}});
  EXPECT_EQ(loadFileToMemory("mass:/DRV/X.IRX").size(), 8u);
  writeTree(root_ + "/cdrom", {{"DRV/X.IRX", "from the disc"}});
  EXPECT_EQ(loadFileToMemory("cdfs:/DRV/X.IRX").size(), 13u);
  // hdd0: paths read through a PFS image: first the partition __common, then the path inside it.
  ASSERT_TRUE(pfsPutFile(root_ + "/hdd0.img", "__common", "/DRV/X.IRX", "from the disk"));
  EXPECT_EQ(loadFileToMemory("hdd0:/__common/DRV/X.IRX").size(), 13u);
}

TEST_F(Modules, NetworkServersPutTheAddressesInTheMessageLine) {
  // The addresses a console has before any IPCONFIG.DAT is read.
  std::strcpy(coreState().ipAddress, "192.168.0.10");
  std::strcpy(coreState().ipNetmask, "255.255.255.0");
  std::strcpy(coreState().ipGateway, "192.168.0.1");
  // Runs in a child process, calling twice, and looks in the child's output for the message
  // carrying the three addresses.
  ChildRun run = runInChild([] {
    startNetworkServers();
    startNetworkServers();
  });
  EXPECT_NE(run.output.find("returned: Net Config:  192.168.0.10    255.255.255.0   192.168.0.1"), std::string::npos)
      << run.output;
  EXPECT_TRUE(coreState().moduleFlags.netServers == 0);  // the child's loads stay in the child
}

TEST_F(Modules, PowerButtonShutsDown) {
  // Shutting down after the hard-disk set is loaded ends the child with status 0 and prints Power
  // off.
  ChildRun run = runInChild([] {
    loadHddModules();
    shutdownConsole();
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("Power off"), std::string::npos) << run.output;
}

}  // namespace
