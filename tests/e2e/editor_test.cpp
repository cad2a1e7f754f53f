// The text editor run from the launcher: opening, typing on the keyboard and
// the key panel, cutting and pasting a line, saving onto USB and a memory
// card, CR LF texts, the disc that cannot be written, the questions before
// closing, and the ten windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/browser_support.h"
#include "support/harness.h"
#include "support/mc_images.h"

using namespace browsertest;
using harness::TestConsole;

namespace {

// A console whose Circle slot starts the editor.
struct EditorConsole {
  TestConsole console;
  EditorConsole() {
    console.init();
    console.writeRootFile("mass/BOOT/PATHFOLD.CNF", "CNF_version = 3\nLK_Circle_E1 = MISC/TextEditor\n");
  }
  harness::RunResult run(const std::string& script) { return console.run(script, {"mass:/BOOT/VARROW.ELF"}); }
  void put(const std::string& path, const std::string& bytes) { console.writeRootFile(path, bytes); }
  std::string read(const std::string& path) const { return harness::readFile(console.root() + "/" + path); }
  std::vector<std::string> shot(const std::string& name) const { return console.snapshotText(name); }
};

// Into the editor; with no window in use its menu opens by itself (on New).
const std::string kStart = "wait 300\npress Circle\nwait 300\n";
// A command's message stays 1.5 s.
const std::string kHold = "wait 1700\n";
// From the menu on New: Open, then mass:/DOCS/NOTE.TXT (the fifth device; BOOT and DOCS in mass:/).
const std::string kOpenNote = presses({"Down", "Circle", "Down*4", "Circle", "Down*2", "Circle", "Down", "Circle"}) + kHold;
// Save from the menu of a window with a file name (New, Open, Close, Save).
const std::string kSave = "key F1\nwait 50\n" + presses({"Down*3", "Circle"}) + kHold;
const std::string kLeave = "key Escape\nwait 50\n" + kHold + "quit\n";

std::string keys(const std::vector<std::string>& names) {
  std::string script;
  for (const std::string& k : names) script += "key " + k + "\nwait 50\n";
  return script;
}

std::string snapshot(const std::string& name) { return "wait 100\nsnapshot " + name + "\n"; }

}  // namespace

TEST(EditorE2E, TypeCutPasteAndSaveOnUsb) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  EditorConsole ed;
  ed.put("mass/DOCS/NOTE.TXT", "alpha\nbeta\ngamma\n");
  // "X" from the keyboard, "1" from the panel (one cell right of "0"), then
  // the line "beta" marked with Down, cut, and pasted after "gamma".
  const std::string script = kStart + snapshot("menu") + kOpenNote + "type X\nwait 50\n" +
                             presses({"Select", "Right", "Circle"}) + snapshot("panel") + presses({"Select"}) +
                             keys({"Home"}) + presses({"Down"}) + keys({"Ctrl+B"}) + presses({"Down"}) +
                             keys({"Ctrl+X"}) + presses({"Down"}) + keys({"Ctrl+V"}) + snapshot("pasted") + kSave +
                             kLeave;
  harness::RunResult r = ed.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ed.read("mass/DOCS/NOTE.TXT"), "X1alpha\ngamma\nbeta\n");

  const auto menu = ed.shot("menu");
  EXPECT_NE(lineWith(menu, "Save As"), "") << "the menu opens by itself";
  EXPECT_NE(lineWith(menu, ":Cancel"), "") << "the menu's hint";

  const auto panel = ed.shot("panel");
  EXPECT_EQ(textOf(lineAt(panel, 27, 56)), "X1alpha");
  EXPECT_EQ(colourOf(lineWith(panel, "INSERT")), kSelectColour) << "insert mode is on";
  EXPECT_EQ(colourOf(lineWith(panel, "MARK")), kNormalColour);
  EXPECT_NE(lineWith(panel, "Sel:Close KB"), "");
  EXPECT_EQ(textOf(lineAt(panel, 145 + 20 * 3 + 8, 322)), "1");

  const auto pasted = ed.shot("pasted");
  EXPECT_EQ(textOf(lineAt(pasted, 27, 56)), "X1alpha");
  EXPECT_EQ(textOf(lineAt(pasted, 27, 72)), "gamma");
  EXPECT_EQ(textOf(lineAt(pasted, 27, 88)), "beta");
  EXPECT_EQ(textOf(lineAt(pasted, 27 + 8 * 4, 88)), "\\g269") << "the LF glyph";
  EXPECT_NE(lineWith(pasted, "PS2 TEXT EDITOR : mass:/DOCS/NOTE.TXT"), "");
  EXPECT_NE(lineWith(pasted, "Ctrl+ b:Mark: Off x:Cut c:Copy v:Paste r:Lf Ins:On"), "");
}

TEST(EditorE2E, SaveAsOntoAMemoryCard) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  EditorConsole ed;
  // New, type, Save As (New, Open, Close, Save As: Save is off for a new
  // text), the card's root (Start), a name typed on the keyboard.
  const std::string script = kStart + presses({"Circle"}) + kHold + "type hello card\nwait 100\n" + "key F1\nwait 50\n" +
                             presses({"Down*3", "Circle", "Circle", "Start"}) + "type NOTE.TXT\nwait 100\n" +
                             keys({"Enter"}) + snapshot("saved") + kHold + snapshot("after") + kLeave;
  harness::RunResult r = ed.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(ed.shot("saved"), "File Saved"), "") << "the message stays 1.5 s as after Save";
  EXPECT_NE(lineWith(ed.shot("after"), "PS2 TEXT EDITOR : mc0:/NOTE.TXT"), "");

  int result = 0;
  auto card = mctest::mountCard(ed.console.root() + "/mc0.ps2", true, &result);
  ASSERT_TRUE(card) << result;
  std::vector<uint8_t> bytes;
  ASSERT_GE(mctest::readFile(*card, "/NOTE.TXT", &bytes), 0);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello card");
}

TEST(EditorE2E, ACrLfTextStaysCrLf) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  EditorConsole ed;
  ed.put("mass/DOCS/NOTE.TXT", "one\r\ntwo\r\n");
  // A new line at the start, "A", then at the end of that line (its LF) a new
  // line and "B".
  const std::string script = kStart + kOpenNote + keys({"Enter"}) + "type A\nwait 50\n" + keys({"End", "Enter"}) +
                             "type B\nwait 50\n" + kSave + kLeave;
  harness::RunResult r = ed.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ed.read("mass/DOCS/NOTE.TXT"), "\r\nAone\r\nB\r\ntwo\r\n");
}

TEST(EditorE2E, TheDiscCannotBeWritten) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  EditorConsole ed;
  ed.put("cdrom/SYSTEM.CNF", "BOOT2 = cdrom0:\\GAME.ELF;1\nVER = 1.00\n");
  ed.put("cdrom/README.TXT", "read only\n");
  // Open cdfs:/README.TXT (the fourth device), Save, then leave: the text
  // counts as unsaved, so leaving asks.
  const std::string script = kStart + presses({"Down", "Circle", "Down*3", "Circle", "Down", "Circle"}) + kHold +
                             snapshot("opened") + presses({"R1", "Down*3", "Circle"}) + snapshot("failed") + kHold +
                             "key Escape\nwait 50\n" + snapshot("ask") + presses({"Circle"}) + kHold + "quit\n";
  harness::RunResult r = ed.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(ed.shot("opened"), "PS2 TEXT EDITOR : cdfs:/README.TXT"), "");
  EXPECT_NE(lineWith(ed.shot("failed"), "Failed Saving File"), "");
  EXPECT_NE(lineWith(ed.shot("ask"), "Exit Without Saving ?"), "");
}

TEST(EditorE2E, ClosingAnOpenedTextAsksFirst) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  EditorConsole ed;
  ed.put("mass/DOCS/NOTE.TXT", "unchanged\n");
  const std::string close = presses({"R1", "Down*2", "Circle"});
  const std::string script = kStart + kOpenNote + close + snapshot("ask") + presses({"Cross"}) + snapshot("kept") +
                             close + presses({"Circle"}) + snapshot("closed") + kHold + "wait 300\n" +
                             snapshot("menu") + "quit\n";
  harness::RunResult r = ed.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(lineWith(ed.shot("ask"), "Close Without Saving ?"), "");
  EXPECT_NE(lineWith(ed.shot("kept"), "PS2 TEXT EDITOR : mass:/DOCS/NOTE.TXT"), "");
  EXPECT_NE(lineWith(ed.shot("closed"), "File mass:/DOCS/NOTE.TXT Closed"), "");
  EXPECT_NE(lineWith(ed.shot("menu"), "Save As"), "") << "with no window in use the menu opens again";
  EXPECT_EQ(ed.read("mass/DOCS/NOTE.TXT"), "unchanged\n");
}

TEST(EditorE2E, TenWindowsAndNoEleventh) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  EditorConsole ed;
  std::string script = kStart + presses({"Circle"}) + kHold;
  for (int i = 1; i < 10; ++i) script += presses({"R1", "Circle"}) + kHold;
  // Windows: New, Open, Close, Save As, Windows (Save is off for new texts).
  script += presses({"R1", "Down*4", "Circle"}) + snapshot("windows") + presses({"Cross"});
  script += presses({"R1", "Circle"}) + snapshot("eleventh") + "quit\n";
  harness::RunResult r = ed.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto windows = ed.shot("windows");
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(textOf(lineAt(windows, 640 - 350 + 16, 208 + 16 * k)), "Window Not Yet Saved") << k;
  const auto eleventh = ed.shot("eleventh");
  EXPECT_EQ(lineWith(eleventh, "File Created"), "");
  EXPECT_NE(lineWith(eleventh, "PS2 TEXT EDITOR : File Not Yet Saved"), "");
}
