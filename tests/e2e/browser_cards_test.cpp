// The browser on memory cards and partitions, run from the launcher: the
// device list, the real card of the fixtures with its save, sizes, dates and
// title, moving up with reselection, new folders checked on the medium.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/host/mc/card.h"
#include "platform/host/mc/ecc.h"
#include "support/browser_support.h"
#include "support/harness.h"
#include "support/mc_images.h"
#include "support/pfs_support.h"

using namespace browsertest;
using harness::TestConsole;

namespace {

// From the launcher: Circle holds the FileBrowser command by default.
const std::string kOpenBrowser = "wait 300\npress Circle\nwait 100\n";

std::string fixture(const char* name) { return std::string(VARROW_SHARED_DIR) + "/fixtures/" + name; }

}  // namespace

TEST(BrowserCards, DeviceListAndTheFixtureCardsSave) {
  if (!hostExists(fixture("mc01.ps2"))) GTEST_SKIP() << "../shared/fixtures absent: " << fixture("mc01.ps2");
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  harness::writeFile(console.root() + "/mc0.ps2", harness::readFile(fixture("mc01.ps2")));
  const std::string script = kOpenBrowser + "snapshot root\n" +            // the device list
                             presses({"Circle"}) + "wait 100\nsnapshot card\n" +  // mc0:/
                             presses({"Down*2", "Circle"}) + "wait 100\nsnapshot save\n" +
                             presses({"Triangle"}) + "wait 100\nsnapshot up\n" +
                             presses({"L1", "Square", "Triangle"}) + "wait 100\nsnapshot titles\n" +
                             presses({"Triangle"}) + "wait 100\nsnapshot top\n" + presses({"Select"}) + "quit\n";
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto root = console.snapshotText("root");
  const char* devices[] = {"mc0:/", "mc1:/", "hdd0:/", "cdfs:/", "mass:/", "host:/", "MISC/"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(textOf(lineAt(root, kNameX, rowY(i))), devices[i]) << i;
  EXPECT_EQ(colourOf(lineAt(root, kNameX, rowY(0))), kSelectColour);

  const auto card = console.snapshotText("card");
  EXPECT_EQ(textOf(lineAt(card, kNameX, rowY(0))), "..");
  EXPECT_EQ(textOf(lineAt(card, kNameX, rowY(1))), "BEDATA-SYSTEM/");
  EXPECT_EQ(textOf(lineAt(card, kNameX, rowY(2))), "BESCES-50501REZ/");
  EXPECT_EQ(textOf(lineAt(card, kDetailsX, rowY(0))), "----- B ----.--.-- --:--:--");
  EXPECT_NE(textOf(lineAt(card, kDetailsX, rowY(2))).find(" B 2018.04.21 23:53:09"), std::string::npos);
  EXPECT_NE(lineWith(card, "Path: mc0:/"), "");
  EXPECT_NE(lineWith(card, "MB free]"), "") << "free space of the card";

  // Inside the save: its three files with their sizes and dates.
  const auto save = console.snapshotText("save");
  EXPECT_NE(lineWith(save, "Path: mc0:/BESCES-50501REZ/"), "");
  EXPECT_EQ(textOf(lineAt(save, kNameX, rowY(1))), "BESCES-50501REZ");
  EXPECT_EQ(textOf(lineAt(save, kDetailsX, rowY(1))), " 3072 B 2018.04.21 23:53:09");
  EXPECT_EQ(textOf(lineAt(save, kNameX, rowY(2))), "icon.sys");
  EXPECT_EQ(textOf(lineAt(save, kDetailsX, rowY(2))), "  964 B 2018.04.21 23:53:08");
  EXPECT_EQ(textOf(lineAt(save, kNameX, rowY(3))), "rez.ico");
  EXPECT_EQ(textOf(lineAt(save, kDetailsX, rowY(3))), "46360 B 2018.04.21 23:53:09");

  // Moving up selects the folder just left.
  const auto up = console.snapshotText("up");
  EXPECT_EQ(textOf(lineAt(up, kNameX, rowY(2))), "BESCES-50501REZ/");
  EXPECT_EQ(colourOf(lineAt(up, kNameX, rowY(2))), kSelectColour);

  // Game Title view: the save's Shift-JIS title (full-width "Rez").
  const auto titles = console.snapshotText("titles");
  EXPECT_NE(lineWith(titles, "\\x82q\\x82\\x85\\x82\\x9a"), "") << "the title of BESCES-50501REZ";

  const auto top = console.snapshotText("top");
  EXPECT_EQ(textOf(lineAt(top, kNameX, rowY(0))), "mc0:/");
  EXPECT_EQ(colourOf(lineAt(top, kNameX, rowY(0))), kSelectColour);
}

TEST(BrowserCards, NewFoldersOnACardAndInsideAPartition) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  // On ".." of an empty folder the menu offers only New Dir and New Icon, and
  // its cursor starts on New Dir; the keyboard's first key is "A".
  const std::string newDirAB = presses({"R1", "Circle", "Circle", "Right", "Circle", "Start", "Circle"});
  const std::string script = kOpenBrowser + presses({"Circle"}) + newDirAB + "wait 100\nsnapshot card\n" +
                             presses({"Triangle", "Down*2", "Circle", "Down*4", "Circle"}) + newDirAB +
                             "wait 100\nsnapshot part\n" + presses({"Select"}) + "quit\n";
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto card = console.snapshotText("card");
  EXPECT_NE(lineWith(card, "Created folder: AB"), "");
  EXPECT_EQ(colourOf(lineWith(card, "AB/")), kSelectColour);
  int result = 0;
  auto mc = mctest::mountCard(console.root() + "/mc0.ps2", true, &result);
  ASSERT_TRUE(mc) << result;
  mcfs::Entry entry{};
  EXPECT_GE(mc->stat("/AB", &entry), 0);

  const auto part = console.snapshotText("part");
  EXPECT_NE(lineWith(part, "Created folder: AB"), "");
  EXPECT_TRUE(pfsIsDir(console.root() + "/hdd0.img", "__common", "/AB"));
  EXPECT_EQ(pfsCheck(console.root() + "/hdd0.img", "__common"), std::vector<std::string>{});
}

TEST(BrowserCards, ACardImageMountsAsAVirtualCard) {
  if (!hostExists(fixture("mc01.ps2"))) GTEST_SKIP() << "../shared/fixtures absent: " << fixture("mc01.ps2");
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  harness::writeFile(console.root() + "/mass/CARD.BIN", harness::readFile(fixture("mc01.ps2")));
  // mass:/ holds "..", CARD.BIN; on a file the seventh enabled item is Mount vmc0:.
  const std::string script = kOpenBrowser + presses({"Down*4", "Circle", "Down", "R1", "Down*6"}) +
                             "wait 100\nsnapshot menu\n" + presses({"Circle"}) + "wait 200\nsnapshot vmc\n" +
                             presses({"Triangle"}) + "wait 100\nsnapshot root\n" + presses({"Select"}) + "quit\n";
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("menu"), "Mount vmc0:"), "");
  const auto vmc = console.snapshotText("vmc");
  EXPECT_NE(lineWith(vmc, "Path: vmc0:/"), "");
  EXPECT_EQ(textOf(lineAt(vmc, kNameX, rowY(1))), "BEDATA-SYSTEM/");
  EXPECT_EQ(textOf(lineAt(vmc, kNameX, rowY(2))), "BESCES-50501REZ/");
  // The device list shows the mounted card, and moving up reselects it.
  const auto root = console.snapshotText("root");
  const std::string mounted = lineWith(root, "vmc0:/");
  EXPECT_NE(mounted, "");
  EXPECT_EQ(colourOf(mounted), kSelectColour);
}

// A damaged card where a folder's chain is the root's own: deleting that
// folder must not delete the other saves it seems to hold.
TEST(BrowserCards, DeletingAFolderThatClosesACycleKeepsTheOtherSaves) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  const std::string image = console.root() + "/mc0.ps2";
  {
    auto card = mctest::mountCard(image);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->mkdir("/KEEP"), 0);
    ASSERT_EQ(mctest::writeFile(*card, "/KEEP/precious.sav", mctest::pattern(3000, 7)), 3000);
    ASSERT_EQ(card->mkdir("/LOOP"), 0);
  }
  // Point LOOP's entry at the root's first cluster (0), ECC made to match.
  std::vector<uint8_t> bytes = mctest::fileBytes(image);
  const size_t stride = bytes.size() % 528 == 0 ? 528 : 512;
  bool patched = false;
  for (size_t page = 0; page * stride + 512 <= bytes.size() && !patched; ++page) {
    uint8_t* d = bytes.data() + page * stride;
    mcfs::Entry e;
    std::memcpy(e.raw.data(), d, 512);
    if (!e.exists() || !e.isDir() || e.name() != "LOOP") continue;
    e.setCluster(0);
    std::memcpy(d, e.raw.data(), 512);
    if (stride == 528) mcfs::eccSpare(d, d + 512);
    patched = true;
  }
  ASSERT_TRUE(patched);
  mctest::writeBytes(image, bytes);

  // mc0:/ lists "..", KEEP/, LOOP/: Delete on LOOP, answered yes.
  const std::string script = kOpenBrowser + presses({"Circle"}) + "wait 100\nsnapshot card\n" +
                             presses({"Down*2", "R1", "Down*2", "Circle", "Circle"}) + "wait 200\nsnapshot done\n" +
                             presses({"Select"}) + "quit\n";
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto card = console.snapshotText("card");
  ASSERT_EQ(textOf(lineAt(card, kNameX, rowY(2))), "LOOP/");

  auto after = mctest::mountCard(image, true);
  ASSERT_TRUE(after);
  std::vector<uint8_t> data;
  EXPECT_EQ(mctest::readFile(*after, "/KEEP/precious.sav", &data), 3000);
  EXPECT_EQ(data, mctest::pattern(3000, 7));
  mcfs::Entry loop;
  EXPECT_EQ(after->stat("/LOOP", &loop), 0) << "the damaged folder is refused, not removed";
}
