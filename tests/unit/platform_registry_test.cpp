// The file I/O service's device registry, the ROM device and the IOP's modules.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "fs/vrw_path.h"
#include "platform/fileio.h"
#include "platform/host/fileio/device.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"
#include "support/harness.h"
#include "support/temp_dirs.h"

namespace {

// A console folder inside the suite's temporary folder, shared by every test here that opens it.
std::string tempRoot() {
  return testTempDir("registry") + "/console";
}

}  // namespace

TEST(DevicePath, SplitsNameUnitAndRest) {
  struct Case {
    const char* path;
    bool ok;
    const char* name;
    int unit;
    const char* rest;
  } cases[] = {
      {"mc0:/SAVE/x", true, "mc", 0, "/SAVE/x"},
      {"mass:APPS/X.ELF", true, "mass", 0, "APPS/X.ELF"},
      {"mass7:/a", true, "mass", 7, "/a"},
      {"host:dir\\f", true, "host", 0, "dir\\f"},
      {"cdrom0:\\SYSTEM.CNF;1", true, "cdrom", 0, "\\SYSTEM.CNF;1"},
      {"usbkbd:dev", true, "usbkbd", 0, "dev"},
      {"/tmp/x", false, "", 0, ""},
      {":x", false, "", 0, ""},
      {"12:x", false, "", 0, ""},
      {"dir/mc0:x", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    std::string name, rest;
    // Starting at -1 makes a unit the split never wrote show up as a failure.
    int unit = -1;
    EXPECT_EQ(splitDevicePath(c.path, &name, &unit, &rest), c.ok) << c.path;
    if (c.ok) {
      EXPECT_EQ(name, c.name) << c.path;
      EXPECT_EQ(unit, c.unit) << c.path;
      EXPECT_EQ(rest, c.rest) << c.path;
    }
  }
}

TEST(ConsoleRoot, NewRootGetsRomVersionAndReadsItThroughRom0) {
  std::string root = tempRoot();
  std::string error;
  ASSERT_TRUE(hostOpenConsoleRoot(root, &error)) << error;
  // A freshly created root counts as new and gets its default files, ROMVER among them.
  EXPECT_TRUE(hostConsoleRootIsNew());
  int fd = fioOpen("rom0:ROMVER", FIO_O_RDONLY);
  ASSERT_GE(fd, 0);
  char text[32] = {};
  // The read asks for 31 bytes and gets the file's 14; the zeroed buffer supplies the terminator
  // for STREQ.
  EXPECT_EQ(fioRead(fd, text, sizeof text - 1), 14);
  EXPECT_STREQ(text, "0220AC20060905");
  EXPECT_EQ(fioClose(fd), 0);
  // The first close frees the descriptor, so closing it again gives FIO_EBADF rather than 0.
  EXPECT_EQ(fioClose(fd), FIO_EBADF);
}

// A folder the user made for the console, still empty, is filled like a missing one.
TEST(ConsoleRoot, AnEmptyFolderGetsTheDefaults) {
  harness::TempDir dir("varrow-registry");
  const std::string root = dir.file("console");
  ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
  std::string error;
  ASSERT_TRUE(hostOpenConsoleRoot(root, &error)) << error;
  EXPECT_TRUE(hostConsoleRootIsNew());
  // Everything the defaults create: the ROM version file, two card files and the mass and host
  // folders.
  for (const char* made : {"rom0/ROMVER", "mc0.ps2", "mc1.ps2", "mass", "host"})
    EXPECT_TRUE(harness::fileExists(root + "/" + made)) << made;
  // A folder holding anything at all is the user's console: left as it is.
  const std::string other = dir.file("other");
  harness::writeFile(other + "/notes.txt", "mine");
  ASSERT_TRUE(hostOpenConsoleRoot(other, &error)) << error;
  EXPECT_FALSE(hostConsoleRootIsNew());
  // A folder with any content is not new, and no card files are added to it.
  EXPECT_FALSE(harness::fileExists(other + "/mc0.ps2"));
}

TEST(ConsoleRoot, RomRefusesPathsThatLeaveItsFolder) {
  std::string error;
  ASSERT_TRUE(hostOpenConsoleRoot(tempRoot(), &error)) << error;
  // Each path either climbs out with "..", reaches into a subfolder, or names nothing; every one
  // fails with a negative code.
  for (const char* path : {"rom0:../rom0/ROMVER", "rom0:/../mass", "rom0:a/b", "rom0:..", "rom0:"}) {
    EXPECT_LT(fioOpen(path, FIO_O_RDONLY), 0) << path;
  }
  // The ROM device is read-only, so a write open gives FIO_EROFS, while an unknown device name
  // gives FIO_ENODEV.
  EXPECT_EQ(fioOpen("rom0:ROMVER", FIO_O_WRONLY), FIO_EROFS);
  EXPECT_EQ(fioOpen("xyz:/imaginary/hypothetical/doesn't.exist", FIO_O_RDONLY), FIO_ENODEV);
}

TEST(Iop, ModuleImagesStartTheirDriverAndResetDropsThem) {
  std::string error;
  ASSERT_TRUE(hostOpenConsoleRoot(tempRoot(), &error)) << error;
  int starts = 0;
  // The driver counts its starts and checks that the arguments arrive with their embedded NUL and
  // the full length of 3.
  registerDriver("TESTDRV", [&](const char* args, int len) {
    ++starts;
    EXPECT_EQ(std::string(args, len), std::string("a\0b", 3));
    return 0;
  });
  std::string image = moduleImageFor("TESTDRV");
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(image.data()), image.size());
  // The length 3 is passed explicitly, so "a\0b" reaches the driver with its NUL rather than
  // stopping at "a".
  EXPECT_GE(iopRunModuleImage(bytes, 3, "a\0b", nullptr), 0);
  EXPECT_TRUE(iopDriverLoaded("TESTDRV"));
  EXPECT_EQ(starts, 1);
  std::string junk = "not a module";
  // Bytes that are not a module image are refused with a negative result.
  EXPECT_LT(iopRunModuleImage({reinterpret_cast<const uint8_t*>(junk.data()), junk.size()}, 0, nullptr, nullptr), 0);
  EXPECT_GE(iopLoadModule("rom0:SIO2MAN", 0, nullptr), 0);

  // The state is saved before the reset. Restoring it starts TESTDRV again with the same
  // arguments, which is why starts becomes 2 and the argument check in the lambda runs a second
  // time.
  std::string saved = saveIopState();
  iopReset();
  EXPECT_FALSE(iopDriverLoaded("TESTDRV"));
  int fd = fioOpen("rom0:ROMVER", FIO_O_RDONLY);  // the ROM survives a reset
  EXPECT_GE(fd, 0);
  fioClose(fd);
  restoreIopState(saved);
  EXPECT_TRUE(iopDriverLoaded("TESTDRV"));
  EXPECT_EQ(starts, 2);
}
