// The partition manager run from a launcher slot: a new console root's disk,
// create (with a taken name), rename, expand, remove and format, each checked
// against the partition table read back from hdd0.img; a disk holding two
// HD Loader games, their information and the renaming of one; no disk at all;
// names and sizes that are refused before anything is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "fs/vrw_path.h"
#include "platform/host/hdd/apa.h"
#include "platform/host/hdd/image.h"
#include "support/browser_support.h"
#include "support/harness.h"
#include "support/pfs_support.h"

using namespace browsertest;
using harness::TestConsole;

namespace {

constexpr int kListX = 316;  // the partition list's names
const std::string kOpen = "wait 300\npress Circle\nwait 2500\n";
const std::string kLeave = presses({"Select"}) + "quit\n";

std::string snap(const std::string& name, int waitMs = 100) {
  return "wait " + std::to_string(waitMs) + "\nsnapshot " + name + "\n";
}

std::string typeName(const std::string& name) { return "type " + name + "\nwait 50\nkey Enter\nwait 50\n"; }

std::string backspaces(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "key Backspace\nwait 50\n";
  return s;
}

// A console whose launcher holds the HddManager command on Circle.
struct ManagerConsole {
  TestConsole console;
  ManagerConsole() {
    console.init();
    console.writeRootFile("mass/BOOT/PATHFOLD.CNF", "CNF_version = 3\nLK_Circle_E1 = MISC/HddManager\n");
  }
  std::string disk() const { return console.root() + "/hdd0.img"; }
  harness::RunResult run(const std::string& actions) {
    return console.run(kOpen + actions + kLeave, {"mass:/BOOT/VARROW.ELF"});
  }
  std::vector<std::string> shot(const std::string& name) const { return console.snapshotText(name); }
};

// The partition table as the disk holds it.
struct DiskView {
  bool formatted = false;
  bool checksumsRight = true;
  std::vector<std::string> names;  // main partitions in disk order
  std::vector<uint64_t> sizesMb;   // with their sub-partitions
  std::vector<uint16_t> types;
  uint64_t totalMb = 0, usedMb = 0;
};

DiskView readDisk(const std::string& path) {
  DiskView v;
  ApaImage image;
  if (image.open(path) < 0) return v;
  ApaDisk disk;
  v.formatted = apaLoad(image, &disk) == ApaState::Formatted;
  if (!v.formatted) return v;
  v.totalMb = image.sectors() / 2048;
  for (size_t i = 0; i < disk.chain.size(); ++i) {
    const ApaBlock& h = disk.chain[i];
    if (!h.valid()) v.checksumsRight = false;
    if (h.isFree()) continue;
    v.usedMb += h.length() / 2048;
    if (!h.isMain()) continue;
    v.names.push_back(h.id());
    v.sizesMb.push_back(apaPartitionSectors(disk, int(i)) / 2048);
    v.types.push_back(h.type());
  }
  return v;
}

std::vector<std::string> listedNames(const std::vector<std::string>& shot) {
  std::vector<std::string> names;
  for (int i = 0;; ++i) {
    const std::string line = lineAt(shot, kListX, rowY(i));
    if (line.empty()) return names;
    names.push_back(textOf(line));
  }
}

std::string selectedName(const std::vector<std::string>& shot) {
  for (const std::string& l : shot)
    if (l.compare(0, 4, "316 ") == 0 && colourOf(l) == kSelectColour) return textOf(l);
  return "";
}

bool shows(const std::vector<std::string>& shot, const std::string& text) { return !lineWith(shot, text).empty(); }

// The screen and the disk agree: the list, the size block and the chart's figure.
void expectScreenMatchesDisk(const std::vector<std::string>& shot, const std::string& imagePath) {
  const DiskView d = readDisk(imagePath);
  ASSERT_TRUE(d.formatted);
  EXPECT_TRUE(d.checksumsRight) << "a partition header's checksum is wrong";
  EXPECT_EQ(listedNames(shot), d.names);
  const uint64_t freeMb = (d.totalMb - d.usedMb) / 128 * 128;
  EXPECT_TRUE(shows(shot, "HDD SIZE: " + std::to_string(d.totalMb) + " MB"));
  EXPECT_TRUE(shows(shot, "HDD USED: " + std::to_string(d.usedMb) + " MB"));
  EXPECT_TRUE(shows(shot, "HDD FREE: " + std::to_string(freeMb) + " MB"));
  EXPECT_TRUE(shows(shot, std::to_string(freeMb * 100 / d.totalMb) + "% FREE"));
}

void expectFileSystemsConsistent(const std::string& imagePath) {
  const DiskView d = readDisk(imagePath);
  for (size_t i = 0; i < d.names.size(); ++i) {
    if (d.types[i] == APA_TYPE_PFS) {
      EXPECT_EQ(pfsCheck(imagePath, d.names[i]), std::vector<std::string>{}) << d.names[i];
    }
  }
}

uint64_t sizeOf(const DiskView& d, const std::string& name) {
  for (size_t i = 0; i < d.names.size(); ++i)
    if (d.names[i] == name) return d.sizesMb[i];
  return 0;
}

// The menu from Create: Down moves to the next enabled item.
const std::string kSelectLast = presses({"Down*12"});

}  // namespace

TEST(HddManagerE2E, NewConsoleRootsDisk) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  ManagerConsole m;
  harness::RunResult r = m.run(snap("disk") + presses({"Down"}) + snap("net"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto disk = m.shot("disk");
  EXPECT_TRUE(shows(disk, "CONNECTED:  YES / FORMATED:  YES"));
  EXPECT_EQ(listedNames(disk), (std::vector<std::string>{"__mbr", "__net", "__system", "__sysconf", "__common"}));
  EXPECT_TRUE(shows(disk, "HDD SIZE: 40960 MB"));
  EXPECT_TRUE(shows(disk, "HDD USED: 2048 MB"));
  EXPECT_TRUE(shows(disk, "HDD FREE: 38912 MB"));
  EXPECT_TRUE(shows(disk, "95% FREE"));
  expectScreenMatchesDisk(disk, m.disk());
  EXPECT_EQ(selectedName(disk), "__mbr");
  EXPECT_TRUE(shows(disk, "Reserved for system"));
  EXPECT_NE(lineAt(disk, 16, 32).find("PS2 HDD MANAGER"), std::string::npos);
  EXPECT_EQ(textOf(lineAt(disk, 16, 417)), "R1:MENU  \\xff3:Exit");
  // A PFS partition shows its file system's figures.
  const auto net = m.shot("net");
  EXPECT_EQ(selectedName(net), "__net");
  EXPECT_TRUE(shows(net, "PFS SIZE: 128 MB"));
  EXPECT_TRUE(shows(net, "PFS USED: "));
  EXPECT_TRUE(shows(net, "PFS FREE: 12"));
}

TEST(HddManagerE2E, CreateRenameExpandRemoveFormat) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  ManagerConsole m;
  const std::string create = presses({"R1", "Circle"}) + typeName("DATA") + presses({"R1"}) + snap("size") +
                             presses({"Circle", "Circle"});

  // Create DATA of 1024 MB, then another DATA, which becomes DATA1.
  harness::RunResult r = m.run(create + snap("created", 2200) + snap("one", 3000));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(m.shot("size"), "1024 MB"));
  EXPECT_TRUE(shows(m.shot("created"), "New Partition Created"));
  expectScreenMatchesDisk(m.shot("one"), m.disk());
  EXPECT_EQ(sizeOf(readDisk(m.disk()), "DATA"), 1024u);
  expectFileSystemsConsistent(m.disk());

  r = m.run(create + snap("two", 5000));
  ASSERT_EQ(r.status, 0) << r.err;
  expectScreenMatchesDisk(m.shot("two"), m.disk());
  EXPECT_EQ(listedNames(m.shot("two")).back(), "DATA1");
  EXPECT_EQ(sizeOf(readDisk(m.disk()), "DATA1"), 1024u);
  expectFileSystemsConsistent(m.disk());

  // Rename DATA1 to MEDIA; the table changes in place.
  r = m.run(kSelectLast + presses({"R1", "Down*2", "Circle"}) + backspaces(5) + typeName("MEDIA") +
            presses({"Circle"}) + snap("renamed", 700) + snap("media", 2000));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(m.shot("renamed"), "Partition Renamed"));
  expectScreenMatchesDisk(m.shot("media"), m.disk());
  EXPECT_EQ(selectedName(m.shot("media")), "MEDIA");

  // Expand MEDIA: the chooser starts at its raw size, R1 takes it to 2048 MB.
  r = m.run(kSelectLast + presses({"R1", "Down*3", "Circle"}) + snap("from") + presses({"R1", "Circle", "Circle"}) +
            snap("expanded", 700) + snap("bigger", 2000));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(m.shot("from"), "1024 MB"));
  EXPECT_TRUE(shows(m.shot("expanded"), "Partition Expanded"));
  const auto bigger = m.shot("bigger");
  expectScreenMatchesDisk(bigger, m.disk());
  EXPECT_TRUE(shows(bigger, "PFS SIZE: 2048 MB"));
  EXPECT_EQ(sizeOf(readDisk(m.disk()), "MEDIA"), 2048u);
  expectFileSystemsConsistent(m.disk());
  // Read again, the file system holds the added space.
  r = m.run(kSelectLast + snap("reread"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(m.shot("reread"), "PFS SIZE: 2048 MB"));
  EXPECT_TRUE(shows(m.shot("reread"), "PFS FREE: 20")) << "the new sub-partition's space is free";

  // Remove the last entry while it is selected: the selection moves to the new last.
  r = m.run(kSelectLast + presses({"R1", "Down", "Circle", "Circle"}) + snap("removed", 700) + snap("gone", 2000));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(m.shot("removed"), "Partition Removed"));
  const auto gone = m.shot("gone");
  expectScreenMatchesDisk(gone, m.disk());
  EXPECT_EQ(listedNames(gone).back(), "DATA");
  EXPECT_EQ(selectedName(gone), "DATA");
  expectFileSystemsConsistent(m.disk());

  // Format: asked once, then the system partitions alone.
  r = m.run(presses({"R1", "Up", "Circle"}) + snap("ask") + presses({"Circle"}) + snap("formatted", 2200) +
            snap("fresh", 3000));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(m.shot("ask"), "Format entire HDD (destroys all partitions) ?"));
  EXPECT_TRUE(shows(m.shot("formatted"), "HDD Formated"));
  const auto fresh = m.shot("fresh");
  expectScreenMatchesDisk(fresh, m.disk());
  EXPECT_EQ(listedNames(fresh), (std::vector<std::string>{"__mbr", "__net", "__system", "__sysconf", "__common"}));
  expectFileSystemsConsistent(m.disk());
}

TEST(HddManagerE2E, RefusedNamesAndSizesLeaveTheDiskAlone) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  ManagerConsole m;
  const std::string before = imageDigest(m.disk());
  const std::string toTheTop = presses({"R2*14"});
  harness::RunResult r = m.run(
      // A name the partition table cannot hold.
      presses({"R1", "Circle"}) + typeName("A/B") + presses({"Circle", "Circle"}) + snap("badname", 700) +
      "wait 2000\n" +
      // 128 GB on a 40 GB disk.
      presses({"R1", "Circle"}) + typeName("HUGE") + toTheTop + snap("top") + presses({"Circle", "Circle"}) +
      snap("huge", 2200) + "wait 2500\n" +
      // __common expanded past the free space (its menu skips Remove).
      kSelectLast + presses({"R1", "Down*2", "Circle"}) + toTheTop + presses({"Circle", "Circle"}) + snap("expand", 700) +
      snap("after", 2000));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(m.shot("badname"), "Failed Creating New Partition"));
  EXPECT_TRUE(shows(m.shot("top"), "131072 MB"));
  EXPECT_TRUE(shows(m.shot("huge"), "Failed Creating New Partition"));
  EXPECT_TRUE(shows(m.shot("expand"), "Failed Expanding Current Partition"));
  expectScreenMatchesDisk(m.shot("after"), m.disk());
  EXPECT_EQ(imageDigest(m.disk()), before) << "a refused action wrote to the disk";
}

TEST(HddManagerE2E, RenamingAPartitionToItsOwnNameDoesNothing) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  ManagerConsole m;
  const std::string before = imageDigest(m.disk());
  harness::RunResult r =
      m.run(presses({"Down*4", "R1", "Down", "Circle", "Start", "Circle", "Circle"}) + snap("same", 300));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto same = m.shot("same");
  EXPECT_FALSE(shows(same, "Renaming Partition..."));
  EXPECT_FALSE(shows(same, "Partition Renamed"));
  EXPECT_EQ(selectedName(same), "__common");
  EXPECT_EQ(imageDigest(m.disk()), before);
}

TEST(HddManagerE2E, NoDisk) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  ManagerConsole m;
  ASSERT_EQ(::unlink(m.disk().c_str()), 0);
  harness::RunResult r = m.run(snap("screen") + presses({"R1"}) + snap("menu") + presses({"Down", "Circle", "Circle"}) +
                               snap("failed", 700) + "wait 2000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto screen = m.shot("screen");
  EXPECT_TRUE(shows(screen, "CONNECTED:  NO / FORMATED:  NO"));
  EXPECT_TRUE(listedNames(screen).empty());
  EXPECT_FALSE(shows(screen, "HDD SIZE"));
  EXPECT_TRUE(shows(m.shot("menu"), "Create"));
  EXPECT_TRUE(shows(m.shot("failed"), "Failed Removing Current Partition"));
  EXPECT_FALSE(harness::fileExists(m.disk()));
}

namespace {

constexpr uint32_t kGameHeaderSector = 0x808;

// A game header as the PC tool that installs games writes it: the game name at
// 8, flags at 168, the start-up file at 172, the media byte at 236; every
// other byte a pattern, to see that a rename leaves them alone.
// The header with another game name in its field, every other byte as it was.
std::array<uint8_t, 1024> withGameName(std::array<uint8_t, 1024> h, const std::string& name) {
  std::memset(&h[8], 0, 128);
  std::memcpy(&h[8], name.data(), name.size());
  return h;
}

std::array<uint8_t, 1024> gameHeader(const std::string& name, const std::string& startup, uint8_t media) {
  std::array<uint8_t, 1024> h;
  for (size_t i = 0; i < h.size(); ++i) h[i] = uint8_t(i * 7 + 3);
  h = withGameName(h, name);
  h[168] = 0x05;
  std::memset(&h[172], 0, 64);
  std::memcpy(&h[172], startup.data(), startup.size());
  h[236] = media;
  return h;
}

// Adds a game partition (main and one sub-partition) with its header.
uint32_t addGame(ApaImage& image, const std::string& id, const std::array<uint8_t, 1024>& header) {
  ApaDisk disk;
  if (apaLoad(image, &disk) != ApaState::Formatted) return 0;
  const uint8_t now[8] = {0, 0, 0, 12, 1, 6, 0xEA, 0x07};
  if (apaCreate(&disk, id, 2048, APA_TYPE_HDL, now) < 0 || apaCommit(image, &disk) < 0) return 0;
  const int mi = apaFindMain(disk, id);
  if (mi < 0 || disk.chain[mi].nsub() != 1) return 0;
  const uint32_t lba = disk.chain[mi].start() + kGameHeaderSector;
  return image.write(lba, 2, header.data()) == 0 && image.flush() == 0 ? lba : 0;
}

std::array<uint8_t, 1024> readHeader(const std::string& path, uint32_t lba) {
  std::array<uint8_t, 1024> h{};
  ApaImage image;
  if (image.open(path) == 0) image.read(lba, 2, h.data());
  return h;
}

}  // namespace

TEST(HddManagerE2E, GameInformationAndRenamingAGame) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  ManagerConsole m;
  ASSERT_EQ(::unlink(m.disk().c_str()), 0);
  ASSERT_EQ(apaCreateImage(m.disk(), 20ull << 30), 0);
  ApaImage image;
  ASSERT_EQ(image.open(m.disk()), 0);
  const auto cdHeader = gameHeader("CD GAME", "SLUS_203.12", 0x12);
  const auto dvdHeader = gameHeader("DVD GAME", "SLES_501.23", 0x14);
  const uint32_t cdLba = addGame(image, "PP.HDL.SLUS_203.12", cdHeader);
  const uint32_t dvdLba = addGame(image, "PP.HDL.SLES_501.23", dvdHeader);
  ASSERT_NE(cdLba, 0u);
  ASSERT_NE(dvdLba, 0u);

  harness::RunResult r = m.run(
      presses({"Down*5"}) + snap("cdgame") + presses({"Square"}) + snap("cdinfo", 500) + presses({"Down", "Square"}) +
      snap("dvdinfo", 300) +
      // Rename the DVD game to the CD game's name.
      presses({"R1", "Down*2", "Circle"}) + backspaces(8) + typeName("CD GAME") + presses({"Circle"}) +
      snap("renamed", 700) + snap("after", 2000) + presses({"Square"}) + snap("hidden"));
  ASSERT_EQ(r.status, 0) << r.err;

  const auto cdgame = m.shot("cdgame");
  EXPECT_EQ(listedNames(cdgame), (std::vector<std::string>{"__mbr", "__net", "__system", "__sysconf", "__common",
                                                           "PP.HDL.SLUS_203.12", "PP.HDL.SLES_501.23"}));
  expectScreenMatchesDisk(cdgame, m.disk());
  EXPECT_TRUE(shows(cdgame, "Raw SIZE: 2048 MB"));
  EXPECT_TRUE(shows(cdgame, "Info not loaded"));
  EXPECT_TRUE(shows(cdgame, "\\xff2:Load HDL Game Info"));

  const auto cd = m.shot("cdinfo");
  EXPECT_TRUE(shows(cd, "GAME INFORMATION"));
  EXPECT_TRUE(shows(cd, "CD GAME"));
  EXPECT_TRUE(shows(cd, "STARTUP: SLUS_203.12"));
  EXPECT_TRUE(shows(cd, "SIZE: 2048 MB"));
  EXPECT_TRUE(shows(cd, "TYPE: CDGAME"));
  EXPECT_TRUE(shows(cd, "\\xff2:Unload HDL Game Info"));
  const auto dvd = m.shot("dvdinfo");
  EXPECT_TRUE(shows(dvd, "DVD GAME"));
  EXPECT_TRUE(shows(dvd, "STARTUP: SLES_501.23"));
  EXPECT_TRUE(shows(dvd, "TYPE: DVD GAME"));

  // The module was loaded and bound once.
  const size_t bind = r.out.find("Hdl Info: EE Bind RPC Set.");
  EXPECT_NE(bind, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Hdl Info: EE Bind RPC Set.", bind + 1), std::string::npos);

  EXPECT_TRUE(shows(m.shot("renamed"), "Game Renamed"));
  EXPECT_TRUE(shows(m.shot("after"), "CD GAME1"));
  EXPECT_TRUE(shows(m.shot("hidden"), "Info not loaded"));

  // The new name in the header; every other byte of the two sectors as it was.
  EXPECT_EQ(readHeader(m.disk(), dvdLba), withGameName(dvdHeader, "CD GAME1"));
  EXPECT_EQ(readHeader(m.disk(), cdLba), cdHeader);
  EXPECT_TRUE(readDisk(m.disk()).checksumsRight);
}

TEST(HddManagerE2E, OpensFromTheMiscFolder) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  // The file browser on Circle; MISC is the seventh device, HddManager its fifth entry after "..".
  harness::RunResult r = console.run("wait 300\npress Circle\nwait 100\n" + presses({"Down*6", "Circle", "Down*4", "Circle"}) +
                                     snap("manager", 2500) + presses({"Select"}) + snap("launcher") + "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto manager = console.snapshotText("manager");
  EXPECT_TRUE(shows(manager, "HDD STATUS"));
  EXPECT_TRUE(shows(manager, "CONNECTED:  YES / FORMATED:  YES"));
  EXPECT_FALSE(shows(console.snapshotText("launcher"), "HDD STATUS"));
}

TEST(HddManagerE2E, AGameNameThatCannotBeMadeUniqueIsRefused) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  ManagerConsole m;
  const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32 bytes
  ApaImage image;
  ASSERT_EQ(image.open(m.disk()), 0);
  const auto firstHeader = gameHeader(longName, "SLUS_203.12", 0x14);
  const auto secondHeader = gameHeader("X", "SLES_501.23", 0x14);
  const uint32_t firstLba = addGame(image, "PP.HDL.FIRST", firstHeader);
  const uint32_t secondLba = addGame(image, "PP.HDL.SECOND", secondHeader);
  ASSERT_NE(firstLba, 0u);
  ASSERT_NE(secondLba, 0u);
  // The second game (its information shown) renamed to the first one's name.
  harness::RunResult r = m.run(presses({"Down*6", "Square"}) + "wait 300\n" + presses({"R1", "Down*2", "Circle"}) +
                               backspaces(1) + "type " + longName + "\nwait 50\nkey Enter\nwait 50\n" +
                               presses({"Circle"}) + snap("refused", 700) + snap("after", 2000));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(m.shot("refused"), "Failed Renaming Game"));
  EXPECT_EQ(r.out.find("Renaming Game"), std::string::npos) << "the service was called";
  EXPECT_EQ(readHeader(m.disk(), secondLba), secondHeader);
  EXPECT_EQ(readHeader(m.disk(), firstLba), firstHeader);
}

TEST(HddManagerE2E, RenamingOneOfTwoGamesWithOneTitleRenamesTheSelectedOne) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  ManagerConsole m;
  ApaImage image;
  ASSERT_EQ(image.open(m.disk()), 0);
  // Two discs of one game, installed under one title.
  const auto firstHeader = gameHeader("Same Title", "SLUS_203.12", 0x14);
  const auto secondHeader = gameHeader("Same Title", "SLUS_203.13", 0x14);
  const uint32_t firstLba = addGame(image, "PP.HDL.DISC1", firstHeader);
  const uint32_t secondLba = addGame(image, "PP.HDL.DISC2", secondHeader);
  ASSERT_NE(firstLba, 0u);
  ASSERT_NE(secondLba, 0u);
  const std::string before = imageDigest(m.disk());
  // Both games' information shown, then the second one renamed.
  harness::RunResult r = m.run(presses({"Down*5", "Square"}) + "wait 300\n" + presses({"Down", "Square"}) +
                               "wait 300\n" + presses({"R1", "Down*2", "Circle"}) + backspaces(10) +
                               typeName("Disc Two") + presses({"Circle"}) + snap("renamed", 700) +
                               snap("second", 2000) + presses({"Up"}) + snap("first"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(m.shot("renamed"), "Game Renamed"));
  EXPECT_TRUE(shows(m.shot("second"), "Disc Two"));
  EXPECT_TRUE(shows(m.shot("first"), "Same Title"));

  // The screen and the disk agree: the second header holds the new name, the
  // first is untouched, and nothing else on the disk changed.
  EXPECT_EQ(readHeader(m.disk(), secondLba), withGameName(secondHeader, "Disc Two"));
  EXPECT_EQ(readHeader(m.disk(), firstLba), firstHeader);
  ApaImage after;
  ASSERT_EQ(after.open(m.disk()), 0);
  ASSERT_EQ(after.write(secondLba, 2, secondHeader.data()), 0);
  ASSERT_EQ(after.flush(), 0);
  EXPECT_EQ(imageDigest(m.disk()), before);
}
