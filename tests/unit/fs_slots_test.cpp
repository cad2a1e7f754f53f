// The four partition mount slots: reuse, choice, eviction and release.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fs/file_ops.h"
#include "fs/fs_state.h"
#include "fs/partitions.h"
#include "fs/paths.h"
#include "support/fs_memory_device.h"

// Each test gets a memory device registered as "pfs", whose counters (mountCalls, mounted,
// refused) show what the slot layer actually asked of the partition driver.
class PartitionSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    pfs = installMemoryDevice("pfs");
  }
  // Attaching A, B, C and D in turn fills slots 0 to 3 and leaves slot 3 as the most recent, which
  // later tests assert before they rely on it.
  void fillFour() {
    for (const char* name : {"hdd0:A", "hdd0:B", "hdd0:C", "hdd0:D"}) attachPartition(name);
  }
  std::shared_ptr<MemoryDevice> pfs;
};

// Three attaches but only two mounts: a partition already in a slot gets that slot back without a
// new mount call, and it still becomes the most recent.
TEST_F(PartitionSlots, ReusesTheSlotOfAMountedPartition) {
  EXPECT_EQ(attachPartition("hdd0:A"), 0);
  EXPECT_EQ(attachPartition("hdd0:B"), 1);
  EXPECT_EQ(fsState().pfsMostRecent, 1);
  EXPECT_EQ(attachPartition("hdd0:A"), 0);
  EXPECT_EQ(fsState().pfsMostRecent, 0);
  EXPECT_EQ(pfs->mountCalls, 2);
  EXPECT_STREQ(fsState().pfsSlots[0].mounted, "hdd0:A");
}

// Traced: after fillFour and re-attaching A, slot 0 is the most recent and slot 1 holds a card, so
// slot 2 is the first one that can go; B keeps its slot untouched.
TEST_F(PartitionSlots, EvictsTheFirstSlotNeitherRecentNorHoldingACard) {
  fillFour();
  ASSERT_EQ(fsState().pfsMostRecent, 3);
  attachPartition("hdd0:A");  // slot 0 becomes the most recent
  fsState().pfsSlots[1].holder = 0;     // a virtual card image lives on B
  EXPECT_EQ(attachPartition("hdd0:E"), 2);
  EXPECT_STREQ(fsState().pfsSlots[2].mounted, "hdd0:E");
  EXPECT_EQ(pfs->mounted[2], "hdd0:E");
  EXPECT_EQ(fsState().pfsMostRecent, 2);
  EXPECT_STREQ(fsState().pfsSlots[1].mounted, "hdd0:B");

  // Now 2 is the most recent: the next eviction takes 0.
  EXPECT_EQ(attachPartition("hdd0:F"), 0);
  EXPECT_EQ(pfs->mounted[0], "hdd0:F");
}

// Slot 3 is the most recent and slots 0 to 2 each hold a card, so nothing can be evicted: the
// attach fails, the most recent stays 3, and byte 5 of each name is still 'A' + i.
TEST_F(PartitionSlots, FailsWhenEveryOtherSlotHoldsACard) {
  fillFour();
  fsState().pfsSlots[0].holder = 0;
  fsState().pfsSlots[1].holder = 1;
  fsState().pfsSlots[2].holder = 1;
  EXPECT_EQ(attachPartition("hdd0:E"), -1);
  EXPECT_EQ(fsState().pfsMostRecent, 3);
  for (int i = 0; i < 4; i++) EXPECT_EQ(fsState().pfsSlots[i].mounted[5], 'A' + i);
}

// The device already shows another name at mount point 0, yet the attach still returns slot 0 and
// the device ends with A there.
TEST_F(PartitionSlots, TriesTheOtherSlotsWhenTheChosenMountPointIsBusy) {
  pfs->mounted[0] = "hdd0:SOMEONE";  // mounted behind the layer's back
  EXPECT_EQ(attachPartition("hdd0:A"), 0);
  EXPECT_EQ(pfs->mounted[0], "hdd0:A");

  // A mount the device refuses fails the attach outright and leaves the most recent slot as it
  // was.
  pfs->refused.insert("hdd0:BAD");
  EXPECT_EQ(attachPartition("hdd0:BAD"), -1);
  EXPECT_EQ(fsState().pfsMostRecent, 0);
}

// Detaching the most recent slot also clears pfsMostRecent, and the next attach takes the now
// empty slot 3 rather than evicting anything.
TEST_F(PartitionSlots, DetachingReleasesSlotsAndCards) {
  auto vmc = installMemoryDevice("vmc");
  fillFour();
  EXPECT_EQ(detachPfsSlot(3), 0);
  EXPECT_STREQ(fsState().pfsSlots[3].mounted, "");
  EXPECT_EQ(fsState().pfsMostRecent, -1);
  EXPECT_EQ(attachPartition("hdd0:E"), 3);  // the free slot is taken first

  vmc->mounted[1] = "pfs1:/card.bin";
  fsState().vmcUnits[1] = {1, 1};
  fsState().pfsSlots[1].holder = 1;
  // detachAllMounts unmounts the virtual card as well as the partitions, and resets the card
  // unit's fields and every slot's holder.
  detachAllMounts();
  EXPECT_TRUE(vmc->mounted.empty());
  EXPECT_TRUE(pfs->mounted.empty());
  EXPECT_EQ(fsState().vmcUnits[1].mounted, 0);
  EXPECT_EQ(fsState().vmcUnits[1].imageSlot, -1);
  for (const PfsSlot& slot : fsState().pfsSlots) {
    EXPECT_STREQ(slot.mounted, "");
    EXPECT_EQ(slot.holder, -1);
  }
  EXPECT_EQ(fsState().pfsMostRecent, -1);
}

// Only entries added with 0x0100 and with attr left at 0 are kept, so __mbr, PP.GAME and the
// sub-partition are all dropped.
TEST_F(PartitionSlots, ScansOnlyMainPfsPartitions) {
  auto hdd = installMemoryDevice("hdd");
  hdd->addFolder("/__mbr", 0x0001);
  hdd->addFolder("/__sysconf", 0x0100);
  hdd->addFolder("/+OPL", 0x0100);
  hdd->addFolder("/PP.GAME", 0x1337);
  hdd->addFolder("/+OPL.sub", 0x0100);
  hdd->nodes["/+OPL.sub"].stat.attr = 1;  // a sub-partition
  scanPartitions();
  ASSERT_EQ(fsState().partitionCount, 2);
  EXPECT_STREQ(fsState().partitionNames[0], "+OPL");  // the memory device lists in name order
  EXPECT_STREQ(fsState().partitionNames[1], "__sysconf");
}

// Removing a file on vmc1 sends exactly one devctl, recorded with unit 1, to the vmc device.
TEST(FileOps, RemoveOnAVirtualCardFlushesThatCard) {
  auto vmc = installMemoryDevice("vmc");
  vmc->addFile("/SAVE/DATA", "x");
  char path[kPathBytes] = "vmc1:/SAVE/DATA";
  EXPECT_EQ(fsRemove(path), 0);
  ASSERT_EQ(vmc->devctls.size(), 1u);
  EXPECT_EQ(vmc->devctls[0], "1:564d4301");

  // fsOpen rewrites the caller's writable buffer: the 36-character base name is cut to 28
  // characters and ".ELF" is kept, giving a 32-character name.
  char longName[kPathBytes];
  std::snprintf(longName, sizeof longName, "vmc0:/%s", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.ELF");
  vmc->addFile("/ABCDEFGHIJKLMNOPQRSTUVWXYZ01.ELF", "y");
  const int fd = fsOpen(longName, kOpenRead);
  EXPECT_GE(fd, 0);
  EXPECT_STREQ(longName, "vmc0:/ABCDEFGHIJKLMNOPQRSTUVWXYZ01.ELF");  // the caller sees the shortened name
  if (fd >= 0) fsClose(fd);
}
