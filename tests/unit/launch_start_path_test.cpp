// Start paths: the boot device, boot_path and the configuration directory.
#include <gtest/gtest.h>

#include "core/core_state.h"
#include "core/globals.h"
#include "core/start_path.h"

// Each start path is classified into a boot device, the boot_path kept in core state and the
// folder up to its last separator. mass0: with backslashes becomes mass: with forward slashes and
// no leading separator. cdrom0 keeps its backslashes and its ;1 suffix. rom0:OSDSYS is taken as a
// hard-disk start with a fixed folder.
TEST(StartPath, ClassifiesAndSplitsTheFolder) {
  struct Case {
    const char* argv0;
    BootDevice device;
    const char* bootPath;
    const char* folder;
  } cases[] = {
      {"mass0:\\APPS\\X.ELF", BootDevice::UsbMass, "mass:APPS/X.ELF", "mass:APPS/"},
      {"mass:/BOOT/V.ELF", BootDevice::UsbMass, "mass:/BOOT/V.ELF", "mass:/BOOT/"},
      {"mc0:/BOOT/BOOT.ELF", BootDevice::MemoryCard, "mc0:/BOOT/BOOT.ELF", "mc0:/BOOT/"},
      {"cdrom0:\\VARROW.ELF;1", BootDevice::Disc, "cdrom0:\\VARROW.ELF;1", "cdrom0:\\"},
      {"host:C:\\ps2\\V.ELF", BootDevice::NetHost, "host:C:\\ps2\\V.ELF", "host:C:\\ps2\\"},
      {"hdd0:+APPS:pfs:/BIN/X.ELF", BootDevice::HardDisk, "hdd0:+APPS:pfs:/BIN/X.ELF", "hdd0:+APPS:pfs:/BIN/"},
      {"rom0:OSDSYS", BootDevice::HardDisk, "hdd0:__sysconf:pfs:/FMCB/", "hdd0:__sysconf:pfs:/FMCB/"},
      {"plainname", BootDevice::Unknown, "plainname", "plainname"},
      {"x:file", BootDevice::Unknown, "x:file", "x:"},
  };
  // classifyStartPath writes its results into coreState, so each case is read straight after its
  // own call.
  for (const Case& c : cases) {
    classifyStartPath(c.argv0);
    EXPECT_EQ(coreState().bootDevice, c.device) << c.argv0;
    EXPECT_STREQ(coreState().boot_path, c.bootPath) << c.argv0;
    // plainname keeps the whole name as its folder, while x:file is cut after the colon.
    EXPECT_STREQ(coreState().PathfoldDir, c.folder) << c.argv0;
  }
}

TEST(StartPath, NoStartPathLeavesEverythingEmpty) {
  // A null start path leaves the device Unknown and both strings empty.
  classifyStartPath(nullptr);
  EXPECT_EQ(coreState().bootDevice, BootDevice::Unknown);
  EXPECT_STREQ(coreState().boot_path, "");
  EXPECT_STREQ(coreState().PathfoldDir, "");
}

// After hddBootPartition, boot_path is cut to the partition and the folder is rewritten under
// pfs0:/. A file right after pfs: gives the folder pfs0:/.
TEST(StartPath, HardDiskPartitionAndFolder) {
  struct Case {
    const char* argv0;
    const char* partition;
    const char* bootPath;
    const char* folder;
  } cases[] = {
      {"hdd0:+APPS:pfs:/BIN/X.ELF", "+APPS", "hdd0:+APPS", "pfs0:/BIN/"},
      {"hdd0:+APPS:pfs:X.ELF", "+APPS", "hdd0:+APPS", "pfs0:/"},
      {"rom0:OSDSYS", "__sysconf", "hdd0:__sysconf", "pfs0:/FMCB/"},
  };
  for (const Case& c : cases) {
    classifyStartPath(c.argv0);
    // hddBootPartition is called before the strings are checked. The first test shows that
    // classifyStartPath alone keeps the full path.
    EXPECT_EQ(hddBootPartition(), c.partition) << c.argv0;
    EXPECT_STREQ(coreState().boot_path, c.bootPath) << c.argv0;
    EXPECT_STREQ(coreState().PathfoldDir, c.folder) << c.argv0;
  }
}
