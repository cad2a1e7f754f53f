// The host's state: a fresh one sees nothing of the one before, and the one
// before comes back whole when the fresh one ends.
#include <gtest/gtest.h>

#include <memory>

#include "platform/fileio.h"
#include "platform/host/fileio/device.h"
#include "platform/host/fileio/held_files.h"
#include "platform/host/system/host_state.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"
#include "support/devices_support.h"

namespace {

// Shared by a device and the files it opens, so the close count stays readable after the device
// itself is gone.
struct Counts {
  int closed = 0;
};

// Reading always returns 0 bytes; closing increments the shared count.
struct CountingFile : DeviceFile {
  explicit CountingFile(std::shared_ptr<Counts> c) : counts(std::move(c)) {}
  int read(void*, int) override { return 0; }
  int close() override {
    ++counts->closed;
    return 0;
  }
  std::shared_ptr<Counts> counts;
};

// Opens a CountingFile for any path, and every file shares the device's counts.
struct CountingDevice : Device {
  std::shared_ptr<Counts> counts = std::make_shared<Counts>();
  int open(int, const char*, int, int, std::unique_ptr<DeviceFile>* out) override {
    *out = std::make_unique<CountingFile>(counts);
    return 0;
  }
};

}  // namespace

TEST(HostState, AFreshStateSeesNothingOfTheOneBefore) {
  auto outer = std::make_shared<CountingDevice>();
  registerDevice("cnt", outer);
  const int fd = fioOpen("cnt:/a", FIO_O_RDONLY);
  ASSERT_GE(fd, 0);
  // An arbitrary file id, held in the outer state so the test can check the fresh state does not
  // see it.
  const HostFileId held{7, 42};
  holdHostFile(held);
  {
    // Inside the scope the device table, the open descriptors and the held files are all empty.
    HostStateScope fresh;
    EXPECT_EQ(findDevice("cnt"), nullptr);
    EXPECT_EQ(fioOpen("cnt:/a", FIO_O_RDONLY), FIO_ENODEV);
    char byte;
    EXPECT_EQ(fioRead(fd, &byte, 1), FIO_EBADF);
    // The outer descriptor is unknown to the fresh state, so closing it here fails and does not
    // close the outer file, whose count is still 0 later.
    EXPECT_EQ(fioClose(fd), FIO_EBADF);
    EXPECT_FALSE(hostFileHeld(held));
    EXPECT_FALSE(anyHostFileHeld());
  }
  // The outer state is as it was: its device, its open file, its held file.
  EXPECT_EQ(findDevice("cnt"), outer);
  char byte;
  EXPECT_EQ(fioRead(fd, &byte, 1), 0);
  EXPECT_TRUE(hostFileHeld(held));
  EXPECT_EQ(outer->counts->closed, 0);
  EXPECT_EQ(fioClose(fd), 0);
  EXPECT_EQ(outer->counts->closed, 1);
  releaseHostFile(held);
}

TEST(HostState, EndingAStateClosesItsOpenFilesAndDropsItsDevices) {
  auto counts = std::make_shared<Counts>();
  // A weak pointer shows whether ending the state lets go of the device.
  std::weak_ptr<Device> gone;
  {
    HostStateScope run;
    auto device = std::make_shared<CountingDevice>();
    // The counts object is owned outside the scope so it can be read after the scope ends.
    device->counts = counts;
    gone = device;
    registerDevice("cnt", std::move(device));
    ASSERT_GE(fioOpen("cnt:/a", FIO_O_RDONLY), 0);
    // Both files are left open on purpose, because ending the scope must close them.
    ASSERT_GE(fioOpen("cnt:/b", FIO_O_RDONLY), 0);
  }
  EXPECT_EQ(counts->closed, 2);
  EXPECT_TRUE(gone.expired());
}

TEST(HostState, AFreshStateHasNoRootNoDriversAndResetsUnlikeTheOneBefore) {
  const std::string root = devicesOpenRoot("state-outer");
  ASSERT_FALSE(root.empty());
  ASSERT_GE(iopLoadModule("rom0:MCMAN", 0, nullptr), 0);
  // Saved so the test can check that the outer reset number comes back unchanged.
  const unsigned outerReset = iopResetCount();
  {
    HostStateScope fresh;
    EXPECT_EQ(hostConsoleRoot(), "");
    EXPECT_FALSE(iopDriverLoaded("MCMAN"));
    EXPECT_LT(iopLoadModule("rom0:MCMAN", 0, nullptr), 0);
    EXPECT_EQ(findDevice("mc"), nullptr);
    // The console tells a new IOP by its reset number: a fresh state never repeats one.
    ASSERT_FALSE(devicesOpenRoot("state-inner").empty());
    // Opening a root inside the fresh state gives a reset number different from the outer one.
    EXPECT_NE(iopResetCount(), outerReset);
  }
  // Ending the scope restores the outer root, reset number, loaded driver and mc device.
  EXPECT_EQ(hostConsoleRoot(), root);
  EXPECT_EQ(iopResetCount(), outerReset);
  EXPECT_TRUE(iopDriverLoaded("MCMAN"));
  EXPECT_NE(findDevice("mc"), nullptr);
}
