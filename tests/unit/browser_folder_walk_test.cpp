// Walks down folders on damaged media end: a folder that lists itself again
// (a cycle) or an entry with an empty name does not send Get Size or Delete
// round for ever.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "browser/entry_ops.h"
#include "config/config_file.h"
#include "core/language.h"
#include "core/settings.h"
#include "support/fs_memory_device.h"

namespace {

// Virtual-card entries carry the card's mode words.
constexpr uint32_t kFolderMode = 0x8427, kFileMode = 0x8497;

// Every folder named LOOP holds a 10-byte file and LOOP again, at any depth.
struct LoopingDevice : MemoryDevice {
  static bool inLoop(const char* path) { return std::strstr(path, "LOOP") != nullptr; }
  int dopen(int unit, const char* path, std::unique_ptr<DeviceFile>* file) override {
    if (!inLoop(path)) return MemoryDevice::dopen(unit, path, file);
    MemoryDevice inner;
    inner.addFolder("/LOOP", kFolderMode);
    inner.addFile("/f", std::string(10, 'x'), kFileMode);
    return inner.dopen(unit, "/", file);
  }
  int getstat(int unit, const char* path, IoStat* stat) override {
    if (!inLoop(path)) return MemoryDevice::getstat(unit, path, stat);
    *stat = IoStat{};
    stat->mode = kFileMode;
    stat->size = 10;
    return 0;
  }
};

DirEntry folder(const char* name) {
  DirEntry e{};
  std::snprintf(e.name, sizeof e.name, "%s", name);
  e.mcTable.attr = kAttrPlainFolder;
  return e;
}

class FolderWalks : public ::testing::Test {
 protected:
  void SetUp() override {
    installDefaultLanguage();
  }
};

}  // namespace

TEST_F(FolderWalks, AFolderThatHoldsItselfEnds) {
  auto device = std::make_shared<LoopingDevice>();
  device->addFolder("/LOOP", kFolderMode);
  registerDevice("vmc", device);
  const uint64_t size = measureSize("vmc0:/", folder("LOOP"));
  EXPECT_GT(size, 0u);
  EXPECT_LE(size, 10u * 64) << "each level is counted once, down to the depth limit";
  EXPECT_LT(deleteEntry("vmc0:/", folder("LOOP")), 0) << "a folder that never empties is not removed";
}

TEST_F(FolderWalks, EntriesWithoutAUsableNameArePassedOver) {
  auto device = installMemoryDevice("vmc");
  device->addFolder("/A", kFolderMode);
  device->addFile("/A/f", std::string(7, 'x'), kFileMode);
  device->addFolder("/A/", kFolderMode);  // lists as a folder with an empty name
  EXPECT_EQ(measureSize("vmc0:/", folder("A")), 7u);
}
