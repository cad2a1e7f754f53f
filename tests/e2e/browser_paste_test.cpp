// Copy and paste run from the launcher: a folder cut from USB onto a card,
// Paste+Rename, the name-conflict question answered no and yes (Paste and
// mcPaste), pasting into the source folder, a transfer the user stops, and a
// card too full for the paste. Every card written is checked afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/mc/card.h"
#include "support/browser_support.h"
#include "support/harness.h"
#include "support/mc_check.h"
#include "support/mc_images.h"

using namespace browsertest;
using harness::TestConsole;

namespace {

// From the launcher into the one folder of "mass:/" (the fifth device of the list).
const std::string kOpenUsb = "wait 300\npress Circle\nwait 100\n" + presses({"Down*4", "Circle", "Down", "Circle"});
const std::string kLeave = presses({"Select"}) + "quit\n";
// From a folder one level below a device, up to the device list and into mc0:/.
const std::string kToCard0 = presses({"Triangle", "Triangle", "Up*4", "Circle"});

void put(const TestConsole& console, const std::string& path, const std::string& data) {
  harness::writeFile(console.root() + "/mass/" + path, data);
}

std::string data(size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 13 + seed + i / 777) % 253);
  return s;
}

// A file of the card image in the console root, "" when it is not there.
std::string cardFile(const TestConsole& console, int port, const std::string& path) {
  auto card = mctest::mountCard(console.root() + "/mc" + std::to_string(port) + ".ps2", true);
  if (!card) return "<no card>";
  std::vector<uint8_t> out;
  if (mctest::readFile(*card, path, &out) < 0) return "<missing>";
  return std::string(out.begin(), out.end());
}

bool cardHas(const TestConsole& console, int port, const std::string& path) {
  auto card = mctest::mountCard(console.root() + "/mc" + std::to_string(port) + ".ps2", true);
  mcfs::Entry e;
  return card && card->stat(path, &e) == 0;
}

}  // namespace

TEST(BrowserPaste, CutOfAUsbFolderOntoACard) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  put(console, "SRC/GAME/A.BIN", data(40000, 1));
  put(console, "SRC/GAME/SUB/B.TXT", "inner");
  // mass:/SRC/: "..", GAME. Cut GAME (the menu's second item), paste it on mc0:/.
  const std::string script = kOpenUsb + presses({"Down", "R1", "Down", "Circle"}) + "wait 100\nsnapshot cut\n" +
                             kToCard0 + "wait 100\nsnapshot card\n" + presses({"R1"}) + "wait 100\nsnapshot menu\n" +
                             presses({"Circle"}) + "wait 300\nsnapshot pasted\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("cut"), "Copied to the Clipboard"), "");
  EXPECT_EQ(cardFile(console, 0, "/GAME/A.BIN"), data(40000, 1));
  EXPECT_EQ(cardFile(console, 0, "/GAME/SUB/B.TXT"), "inner");
  EXPECT_FALSE(hostExists(console.root() + "/mass/SRC/GAME")) << "the cut source is deleted";
  const auto pasted = console.snapshotText("pasted");
  EXPECT_NE(lineWith(pasted, "GAME/"), "");
  EXPECT_TRUE(mctest::cardConsistent(console.root() + "/mc0.ps2"));
}

namespace {

// An icon.sys whose title is plain ASCII.
std::string iconSys(const std::string& title) {
  std::string s(964, '\0');
  s.replace(0, 4, "PS2D");
  s.replace(0xC0, title.size(), title);
  return s;
}

// Card 0 holding /SAVE with icon.sys ("MY GAME") and KEEP.BIN.
void cardWithSave(const TestConsole& console) {
  std::remove((console.root() + "/mc0.ps2").c_str());
  auto card = mctest::newCard(console.root() + "/mc0.ps2", true);
  ASSERT_TRUE(card);
  ASSERT_EQ(0, card->mkdir("/SAVE"));
  const std::string icon = iconSys("MY GAME");
  ASSERT_GE(mctest::writeFile(*card, "/SAVE/icon.sys", std::vector<uint8_t>(icon.begin(), icon.end())), 0);
  ASSERT_GE(mctest::writeFile(*card, "/SAVE/KEEP.BIN", std::vector<uint8_t>(100, 'k')), 0);
}

}  // namespace

TEST(BrowserPaste, NameConflictAnsweredNoThenYesInPasteAndMcPaste) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  cardWithSave(console);
  put(console, "SRC/SAVE/NEW.BIN", data(3000, 2));
  // Copy mass:/SRC/SAVE; on mc0:/ Paste (no, then yes: joined), then mcPaste (yes: replaced).
  const std::string script = kOpenUsb + presses({"Down", "R1", "Circle"}) + kToCard0 + presses({"R1", "Circle"}) +
                             "wait 200\nsnapshot ask\n" + presses({"Cross"}) + "wait 200\nsnapshot no\n" +
                             presses({"R1", "Circle", "Circle"}) + "wait 300\nsnapshot joined\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto ask = console.snapshotText("ask");
  EXPECT_NE(lineWith(ask, "Name conflict for this folder:"), "");
  EXPECT_NE(lineWith(ask, "mc0:/SAVE/"), "");
  EXPECT_NE(lineWith(ask, "MY GAME"), "") << "the save title of the existing folder";
  EXPECT_NE(lineWith(ask, "Do you wish to overwrite it ?"), "");
  EXPECT_NE(lineWith(console.snapshotText("no"), "Paste Failed"), "");
  EXPECT_EQ(cardFile(console, 0, "/SAVE/NEW.BIN"), data(3000, 2));
  EXPECT_EQ(cardFile(console, 0, "/SAVE/KEEP.BIN"), std::string(100, 'k')) << "Paste keeps the folder's other files";
  EXPECT_TRUE(mctest::cardConsistent(console.root() + "/mc0.ps2"));

  // mcPaste (a restore onto the card): yes replaces the folder.
  const std::string again = kOpenUsb + presses({"Down", "R1", "Circle"}) + kToCard0 +
                            presses({"R1", "Down", "Circle"}) + "wait 200\nsnapshot ask2\n" + presses({"Circle"}) +
                            "wait 300\nsnapshot replaced\n" + kLeave;
  r = console.run(again);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("ask2"), "Name conflict for this folder:"), "");
  EXPECT_EQ(cardFile(console, 0, "/SAVE/NEW.BIN"), data(3000, 2));
  EXPECT_FALSE(cardHas(console, 0, "/SAVE/KEEP.BIN")) << "mcPaste replaces the whole folder";
  EXPECT_FALSE(cardHas(console, 0, "/SAVE/icon.sys"));
  EXPECT_TRUE(mctest::cardConsistent(console.root() + "/mc0.ps2"));
}

TEST(BrowserPaste, PasteRenameAndIntoTheSourceFolder) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  put(console, "SRC/GAME.ELF", "program");
  // On the keyboard "1" is key 53: four rows down and one right from "A".
  const std::string typeOne = presses({"Down*4", "Right", "Circle", "Start", "Circle"});
  // Copy GAME.ELF, Paste into its own folder (fails), then Square on Paste in mc0:/ renames.
  const std::string script = kOpenUsb + presses({"Down", "R1", "Circle", "R1", "Down*2", "Circle"}) +
                             "wait 200\nsnapshot same\n" + kToCard0 + presses({"R1", "Square"}) +
                             "wait 200\nsnapshot keys\n" + typeOne + "wait 300\nsnapshot renamed\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("same"), "Paste Failed"), "");
  EXPECT_EQ(harness::readFile(console.root() + "/mass/SRC/GAME.ELF"), "program");
  EXPECT_EQ(cardFile(console, 0, "/GAME1.ELF"), "program");
  EXPECT_FALSE(cardHas(console, 0, "/GAME.ELF"));
  EXPECT_TRUE(mctest::cardConsistent(console.root() + "/mc0.ps2"));
}

TEST(BrowserPaste, AStoppedTransferRemovesThePartialFile) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  put(console, "SRC/FIRST.BIN", data(2000, 3));
  put(console, "SRC/SECOND.BIN", data(3000000, 4));
  // Mark both (Cross marks and moves down), copy, paste on mc0:/. A press is
  // down for one pad read and up for the next: the second Circle, given at
  // once, comes at the second read of the copy (the first of SECOND.BIN) and
  // asks; Cross answers no.
  const std::string script = kOpenUsb + presses({"Down", "Cross", "Cross", "R1", "Circle"}) + kToCard0 +
                             presses({"R1"}) + "press Circle\npress Circle\nwait 200\nsnapshot asked\n" +
                             presses({"Cross"}) + "wait 300\nsnapshot stopped\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("asked"), "Continue transfer ?"), "");

  EXPECT_NE(lineWith(console.snapshotText("stopped"), "Paste Failed"), "");
  EXPECT_FALSE(cardHas(console, 0, "/SECOND.BIN")) << "the partial file is removed";
  EXPECT_EQ(cardFile(console, 0, "/FIRST.BIN"), data(2000, 3)) << "what was pasted before stays";
  EXPECT_TRUE(mctest::cardConsistent(console.root() + "/mc0.ps2"));
}

TEST(BrowserPaste, AFullCardFailsClearly) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  put(console, "SRC/HUGE.BIN", data(9000000, 5));
  const std::string script = kOpenUsb + presses({"Down", "R1", "Circle"}) + kToCard0 + presses({"R1", "Circle"}) +
                             "wait 500\nsnapshot full\n" + kLeave;
  harness::RunResult r = console.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(console.snapshotText("full"), "Paste Failed"), "");
  EXPECT_FALSE(cardHas(console, 0, "/HUGE.BIN"));
  EXPECT_TRUE(mctest::cardConsistent(console.root() + "/mc0.ps2"));
}
