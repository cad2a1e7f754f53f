// New Icon in the browser, run from the launcher: the two files on a card
// image and in a USB folder, the save's title in the Game Title view, the
// questions before replacing each file, and the disc, which offers nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "browser/icon_files.h"
#include "platform/host/mc/card.h"
#include "support/browser_support.h"
#include "support/harness.h"
#include "support/mc_check.h"
#include "support/mc_images.h"
#include "support/pfs_support.h"

using namespace browsertest;
using harness::TestConsole;

namespace {

const std::string kOpenBrowser = "wait 300\npress Circle\nwait 100\n";
// On a file: Copy, then Cut, Delete, Rename, New Dir, New Icon (the paste
// items are off with an empty clipboard).
const std::string kMenuNewIcon = presses({"R1", "Down*5", "Circle"});
// The keyboard: Start moves to OK, the confirm button takes the text.
const std::string kAccept = presses({"Start", "Circle"});
// Up to the folder holding the save, then the Game Title view.
const std::string kTitlesAbove = presses({"Triangle", "L1", "Square", "Triangle"});
const std::string kLeave = presses({"Select"}) + "quit\n";

std::string snap(const std::string& name) { return "wait 100\nsnapshot " + name + "\n"; }

std::vector<uint8_t> iconSysOf(const char* title) {
  std::vector<uint8_t> bytes(kIconSysSize);
  buildIconSys(title, "icon.icn", bytes.data());
  return bytes;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The title as a snapshot line writes its bytes.
std::string snapshotTitle(const char* title) {
  uint8_t field[kIconTitleField];
  const int n = asciiToSjis(field, title);
  std::string out;
  for (int i = 0; i < n; ++i) {
    const uint8_t b = field[i];
    if (b < 0x20 || b > 0x7E || b == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    } else {
      out += char(b);
    }
  }
  return out;
}

}  // namespace

TEST(BrowserNewIcon, OnACardImageTheTitleShowsInTheGameTitleView) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  const std::string image = console.root() + "/mc0.ps2";
  {
    auto card = mctest::mountCard(image);
    ASSERT_TRUE(card);
    ASSERT_GE(card->mkdir("/MYSAVE"), 0);
    ASSERT_GE(mctest::writeFile(*card, "/MYSAVE/DATA.BIN", bytesOf("game data")), 0);
  }
  // mc0:/ holds "..", MYSAVE/; inside it "..", DATA.BIN. The title gets an
  // "A" typed after the offered text (the keyboard starts on "A").
  const std::string script = kOpenBrowser + presses({"Circle", "Down", "Circle", "Down"}) + kMenuNewIcon +
                             snap("title") + presses({"Circle"}) + kAccept + snap("text") + kAccept +
                             snap("made") + kTitlesAbove + snap("titles") + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;

  EXPECT_NE(lineWith(console.snapshotText("title"), "Icon Title"), "") << "the keyboard offers the title";
  EXPECT_NE(lineWith(console.snapshotText("text"), "IconText"), "") << "then the icon text";
  const auto made = console.snapshotText("made");
  EXPECT_NE(lineWith(made, "icon.sys"), "") << "the listing shows the new files";
  EXPECT_NE(lineWith(made, "icon.icn"), "");
  EXPECT_NE(lineWith(console.snapshotText("titles"), snapshotTitle("Icon TitleA")), "");

  auto card = mctest::mountCard(image, true);
  ASSERT_TRUE(card);
  std::vector<uint8_t> sys, icn, data;
  ASSERT_GE(mctest::readFile(*card, "/MYSAVE/icon.sys", &sys), 0);
  ASSERT_GE(mctest::readFile(*card, "/MYSAVE/icon.icn", &icn), 0);
  ASSERT_GE(mctest::readFile(*card, "/MYSAVE/DATA.BIN", &data), 0);
  EXPECT_EQ(sys, iconSysOf("Icon TitleA"));
  EXPECT_EQ(icn, buildIconModel("IconText"));
  EXPECT_EQ(data, bytesOf("game data"));
  card.reset();
  EXPECT_TRUE(mctest::cardConsistent(image));
}

TEST(BrowserNewIcon, InAUsbFolderNoToTheSecondQuestionKeepsTheOldIcon) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  const std::string dir = console.root() + "/mass/GAME/";
  harness::writeFile(dir + "DATA.BIN", "data");
  harness::writeFile(dir + "icon.sys", "old title");
  harness::writeFile(dir + "icon.icn", "old model");
  // mass:/ (the fifth device) holds GAME/ only; in it the cursor goes to a file.
  const std::string script = kOpenBrowser + presses({"Down*4", "Circle", "Down", "Circle", "Down"}) +
                             kMenuNewIcon + kAccept + snap("ask1") + presses({"Circle"}) + kAccept +
                             snap("ask2") + presses({"Cross"}) + snap("after") + kTitlesAbove + snap("titles") +
                             kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto ask1 = console.snapshotText("ask1");
  EXPECT_NE(lineWith(ask1, "\"icon.sys\" file already exists."), "");
  EXPECT_NE(lineWith(ask1, "Do you wish to overwrite it ?"), "");
  EXPECT_NE(lineWith(console.snapshotText("ask2"), "\"icon.icn\" file already exists."), "");
  EXPECT_EQ(bytesOf(harness::readFile(dir + "icon.sys")), iconSysOf("Icon Title")) << "replaced after yes";
  EXPECT_EQ(harness::readFile(dir + "icon.icn"), "old model") << "kept after no";
  EXPECT_EQ(harness::readFile(dir + "DATA.BIN"), "data");
  EXPECT_NE(lineWith(console.snapshotText("titles"), snapshotTitle("Icon Title")), "");
}

TEST(BrowserNewIcon, AFolderOnTheDiscOffersNothing) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  harness::writeFile(console.root() + "/cdrom/SYSTEM.CNF", "BOOT2 = cdrom0:\\GAME.ELF;1\nVER = 1.00\n");
  harness::writeFile(console.root() + "/cdrom/SAVE/DATA.BIN", "data");
  // cdfs:/ (the fourth device): SAVE/ first; in it the cursor goes to DATA.BIN.
  const std::string script = kOpenBrowser + presses({"Down*3", "Circle", "Down", "Circle", "Down", "R1"}) +
                             snap("menu") + presses({"Triangle"}) + snap("after") + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string item = lineWith(console.snapshotText("menu"), "New Icon");
  ASSERT_NE(item, "");
  EXPECT_EQ(colourOf(item), "00404040") << "drawn as an item that cannot be chosen";
  const auto after = console.snapshotText("after");
  EXPECT_NE(lineWith(after, "Path: cdfs:/SAVE/"), "") << "no message in the status row";
  EXPECT_EQ(lineWith(after, "Icon Title"), "");
  EXPECT_FALSE(hostExists(console.root() + "/cdrom/SAVE/icon.sys"));
  EXPECT_FALSE(hostExists(console.root() + "/cdrom/SAVE/icon.icn"));
}

TEST(BrowserNewIcon, OnAVirtualCardAndInAPartition) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  const std::string image = console.root() + "/mass/CARD.BIN";
  {
    auto card = mctest::newCard(image, true);
    ASSERT_TRUE(card);
    ASSERT_GE(card->mkdir("/VSAVE"), 0);
    ASSERT_GE(mctest::writeFile(*card, "/VSAVE/DATA.BIN", bytesOf("card data")), 0);
  }
  // mass:/ holds CARD.BIN only: on it the seventh enabled item is Mount vmc0:,
  // which opens vmc0:/ ("..", VSAVE/).
  const std::string script = kOpenBrowser + presses({"Down*4", "Circle", "Down", "R1", "Down*6", "Circle"}) +
                             "wait 200\n" + presses({"Down", "Circle", "Down"}) + kMenuNewIcon + kAccept + kAccept +
                             snap("vmc") + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;

  EXPECT_NE(lineWith(console.snapshotText("vmc"), "Path: vmc0:/VSAVE/"), "");
  {
    auto card = mctest::mountCard(image, true);
    ASSERT_TRUE(card);
    std::vector<uint8_t> sys, icn;
    ASSERT_GE(mctest::readFile(*card, "/VSAVE/icon.sys", &sys), 0);
    ASSERT_GE(mctest::readFile(*card, "/VSAVE/icon.icn", &icn), 0);
    EXPECT_EQ(sys, iconSysOf("Icon Title"));
    EXPECT_EQ(icn, buildIconModel("IconText"));
  }
  EXPECT_TRUE(mctest::cardConsistent(image));

  // hdd0:/ (the third device) and its fourth partition, __common, which is
  // empty: on ".." the menu offers New Dir and New Icon, its cursor on New Dir.
  r = console.run(kOpenBrowser + presses({"Down*2", "Circle", "Down*4", "Circle", "R1", "Down", "Circle"}) + kAccept +
                  kAccept + snap("part") + kLeave);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("part"), "Path: hdd0:/__common/"), "");
  const std::string disk = console.root() + "/hdd0.img";
  EXPECT_EQ(bytesOf(pfsGetFile(disk, "__common", "/icon.sys")), iconSysOf("Icon Title"));
  EXPECT_EQ(bytesOf(pfsGetFile(disk, "__common", "/icon.icn")), buildIconModel("IconText"));
  EXPECT_EQ(pfsCheck(disk, "__common"), std::vector<std::string>{});
}

TEST(BrowserNewIcon, ATabTypedIntoTheIconTextStaysAndTheTitleRefusesIt) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  const std::string dir = console.root() + "/mass/GAME/";
  harness::writeFile(dir + "DATA.BIN", "data");
  // Tab, a letter and Enter on the keyboard, first after the offered title,
  // then after the first four letters of the offered text (a tab after eight
  // would fall at the line's end, where it changes nothing).
  const std::string typed = "key Tab\nwait 50\ntype B\nwait 50\nkey Enter\nwait 100\n";
  std::string erase;
  for (int i = 0; i < 4; ++i) erase += "key Backspace\nwait 50\n";
  const std::string script = kOpenBrowser + presses({"Down*4", "Circle", "Down", "Circle", "Down"}) +
                             kMenuNewIcon + typed + erase + typed + snap("made") + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(bytesOf(harness::readFile(dir + "icon.sys")), iconSysOf("Icon TitleB"));
  EXPECT_EQ(bytesOf(harness::readFile(dir + "icon.icn")), buildIconModel("Icon\tB"));
}

TEST(BrowserNewIcon, OnTheNetworkHostWhenWritingThereIsAllowed) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  console.writeRootFile("mass/BOOT/PATHFOLD.CNF", "CNF_version = 3\nNET_HOSTwrite = 1\n");
  harness::writeFile(console.root() + "/host/HSAVE/DATA.BIN", "data");
  // host:/ is the sixth device; in it HSAVE/, and in that DATA.BIN.
  const std::string script = kOpenBrowser + presses({"Down*5", "Circle", "Down", "Circle", "Down"}) + kMenuNewIcon +
                             kAccept + kAccept + snap("host") + kLeave;
  harness::RunResult r = console.run(script, {"mass:/BOOT/VARROW.ELF"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("host"), "Path: host:/HSAVE/"), "");
  const std::string dir = console.root() + "/host/HSAVE/";
  EXPECT_EQ(bytesOf(harness::readFile(dir + "icon.sys")), iconSysOf("Icon Title"));
  EXPECT_EQ(bytesOf(harness::readFile(dir + "icon.icn")), buildIconModel("IconText"));
}

TEST(BrowserNewIcon, ACardTooFullForTheModelKeepsNoHalfWrittenFile) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  const std::string image = console.root() + "/mc0.ps2";
  {
    auto card = mctest::mountCard(image);
    ASSERT_TRUE(card);
    ASSERT_GE(card->mkdir("/FULL"), 0);
    // Three clusters stay free: one for the folder's next entries, one for
    // icon.sys, and one of the two the model needs.
    const int free = card->freeClusters();
    ASSERT_GT(free, 3);
    ASSERT_GE(mctest::writeFile(*card, "/FILLER", mctest::pattern(size_t(free - 3) * 1024, 7)), 0);
    ASSERT_EQ(card->freeClusters(), 3);
  }
  // mc0:/ holds "..", FILLER and FULL/ (folders first); FULL/ is empty.
  const std::string script = kOpenBrowser + presses({"Circle", "Down", "Circle", "R1", "Down", "Circle"}) +
                             kAccept + kAccept + snap("full") + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("full"), "Path: mc0:/FULL/"), "");
  {
    auto card = mctest::mountCard(image, true);
    ASSERT_TRUE(card);
    std::vector<uint8_t> sys, icn;
    ASSERT_GE(mctest::readFile(*card, "/FULL/icon.sys", &sys), 0);
    EXPECT_EQ(sys, iconSysOf("Icon Title"));
    mcfs::Entry entry{};
    EXPECT_LT(card->stat("/FULL/icon.icn", &entry), 0) << "the model did not fit and is not left half written";
  }
  EXPECT_TRUE(mctest::cardConsistent(image));
}

TEST(BrowserNewIcon, AReplacedModelThatNoLongerFitsComesBack) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  const std::string image = console.root() + "/mc0.ps2";
  {
    auto card = mctest::mountCard(image);
    ASSERT_TRUE(card);
    ASSERT_GE(card->mkdir("/FULL"), 0);
    ASSERT_GE(mctest::writeFile(*card, "/FULL/icon.sys", bytesOf("old title")), 0);
    ASSERT_GE(mctest::writeFile(*card, "/FULL/icon.icn", bytesOf("old model")), 0);
    // No cluster stays free: the new icon.sys takes the old one's place, the
    // new model needs two clusters where the old one freed one.
    const int free = card->freeClusters();
    ASSERT_GT(free, 0);
    ASSERT_GE(mctest::writeFile(*card, "/FILLER", mctest::pattern(size_t(free) * 1024, 9)), 0);
    ASSERT_EQ(card->freeClusters(), 0);
  }
  // mc0:/ holds "..", FULL/, FILLER; FULL/ holds "..", icon.icn, icon.sys.
  // Yes to both questions.
  const std::string script = kOpenBrowser + presses({"Circle", "Down", "Circle", "Down"}) + kMenuNewIcon + kAccept +
                             presses({"Circle"}) + kAccept + presses({"Circle"}) + snap("full") + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("full"), "Path: mc0:/FULL/"), "");
  {
    auto card = mctest::mountCard(image, true);
    ASSERT_TRUE(card);
    std::vector<uint8_t> sys, icn;
    ASSERT_GE(mctest::readFile(*card, "/FULL/icon.sys", &sys), 0);
    EXPECT_EQ(sys, iconSysOf("Icon Title"));
    ASSERT_GE(mctest::readFile(*card, "/FULL/icon.icn", &icn), 0) << "the old model is back";
    EXPECT_EQ(icn, bytesOf("old model"));
  }
  EXPECT_TRUE(mctest::cardConsistent(image));
}
