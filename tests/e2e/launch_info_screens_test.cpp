// The information screens run from the launcher: About with its credits,
// Debug Info with the console's ROM version and the start arguments, and the
// font sheet with every glyph and the icon table; each leaves on a press (the
// font sheet on the second).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "launch/info_screens.h"
#include "support/browser_support.h"
#include "support/harness.h"
#include "support/png_pixels.h"

using namespace browsertest;
using harness::TestConsole;

namespace {

// A console started from a USB stick whose configuration binds Debug Info to
// Circle and the font sheet to Square; About stays on Triangle.
struct InfoConsole {
  TestConsole console;
  InfoConsole() {
    console.init();
    console.writeRootFile("mass/BOOT/PATHFOLD.CNF",
                          "CNF_version = 3\nLK_Circle_E1 = MISC/Debug Info\nLK_Square_E1 = MISC/ShowFont\n");
  }
  harness::RunResult run(const std::string& script, std::vector<std::string> argv = {"mass:/BOOT/VARROW.ELF"}) {
    return console.run("wait 300\n" + script + "quit\n", argv);
  }
  std::vector<std::string> shot(const std::string& name) const { return console.snapshotText(name); }
};

std::string snap(const std::string& name) { return "wait 100\nsnapshot " + name + "\n"; }

// The launcher is back: its row of the About slot is drawn.
bool onLauncher(const std::vector<std::string>& lines) { return lineWith(lines, "About VRW") != ""; }

std::string glyph(int index) {
  char text[8];
  std::snprintf(text, sizeof text, "\\g%03d", index);
  return text;
}

}  // namespace

TEST(InfoScreens, AboutShowsVersionDateAndCredits) {
  InfoConsole c;
  harness::RunResult r = c.run(presses({"Triangle"}) + snap("about") + presses({"Cross"}) + snap("back"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto about = c.shot("about");
  // Indent 16 from the menu origin: x = 27 + 4 + 128; row n at y = 56 + 16 n.
  const std::string head = textOf(lineAt(about, 159, 104));
  EXPECT_TRUE(std::regex_match(head, std::regex(R"(About Varrow v4\.43-QZR  [A-Z][a-z]{2} [ 0-9]\d \d{4}:)"))) << head;
  for (int i = 0; i < kAboutCreditLines; ++i)
    EXPECT_EQ(textOf(lineAt(about, 159, 56 + 16 * (5 + i))), kAboutCredits[i]) << i;
  for (const char* heading : {"Project maintainers:", "Other contributors:", "Modifications by:", "Special thanks:"})
    EXPECT_NE(lineWith(about, heading), "") << heading;
  EXPECT_EQ(textOf(lineAt(about, 159, 56 + 16 * 18)), "Ancestral project: Pathfold v3.41");
  EXPECT_FALSE(onLauncher(about));
  EXPECT_TRUE(onLauncher(c.shot("back")));
}

TEST(InfoScreens, DebugInfoListsAtMostEightArguments) {
  InfoConsole c;
  std::vector<std::string> argv = {"mass:/BOOT/VARROW.ELF"};
  for (int i = 1; i < 10; ++i) argv.push_back("arg" + std::to_string(i));
  c.console.setRomver("0190EC20060210");  // a European console
  harness::RunResult r = c.run(presses({"Circle"}) + snap("debug") + presses({"Square"}) + snap("back"), argv);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto debug = c.shot("debug");
  const std::vector<std::pair<int, std::string>> rows = {
      {0, "Debug Info Screen:"},
      {2, "rom0:ROMVER == \"0190EC20060210\""},
      {4, "argc == 10"},
      {5, "argv[0] == \"mass:/BOOT/VARROW.ELF\""},
      {6, "argv[1] == \"arg1\""},
      {12, "argv[7] == \"arg7\""},
      {13, "boot_path == \"mass:/BOOT/VARROW.ELF\""},
      {14, "PathfoldDir == \"mass:/BOOT/\""},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(textOf(lineAt(debug, 31, 56 + 16 * row)), text) << row;
  EXPECT_EQ(lineWith(debug, "argv[8]"), "");
  EXPECT_TRUE(onLauncher(c.shot("back")));
}

TEST(InfoScreens, FontSheetShowsEveryGlyphAndTheIconTableAndNeedsTwoPresses) {
  for (const bool pal : {false, true}) {
    InfoConsole c;
    if (pal) c.console.setRomver("0190EC20060210");
    harness::RunResult r = c.run(presses({"Square"}) + snap("sheet") + presses({"Cross"}) + snap("lower") +
                                 presses({"Cross"}) + snap("back"));
    ASSERT_EQ(r.status, 0) << r.err;
    const FontSheetBox box = fontSheetBox(640, pal ? 512 : 448);
    EXPECT_EQ(box.left, 208);
    EXPECT_EQ(box.top, pal ? 66 : 34);

    for (const auto& [name, shift] : {std::pair<std::string, int>{"sheet", 0}, {"lower", 1}}) {
      const auto sheet = c.shot(name);
      const int top = box.top + shift;
      EXPECT_EQ(textOf(lineAt(sheet, box.left + 4, top + 5)), glyph('\\')) << name;
      for (int k = 0; k < 16; ++k) {
        const int label = "0123456789ABCDEF"[k];
        EXPECT_EQ(textOf(lineAt(sheet, box.left + 4 + 13 * (k + 1), top + 5)), glyph(label)) << name << k;
        EXPECT_EQ(textOf(lineAt(sheet, box.left + 4, top + 5 + 22 * (k + 1))), glyph(label)) << name << k;
      }
      for (int g = 0; g < 256; ++g) {
        const int x = box.left + 4 + 13 * (g % 16 + 1);
        const int y = top + 5 + 22 * (g / 16 + 1);
        ASSERT_EQ(textOf(lineAt(sheet, x, y)), glyph(g)) << name << " glyph " << g;
      }
      // The icon table beside the box: two columns of nine icons, both halves.
      const int iconLeft = box.left + 224 + 16;
      for (int icon = 0; icon < 18; ++icon) {
        const int x = iconLeft + 34 * (icon / 9) + 13;
        const int y = top + 5 + 22 * (icon % 9);
        EXPECT_EQ(textOf(lineAt(sheet, x + 4, y)), glyph(256 + 2 * icon)) << name << " icon " << icon;
        EXPECT_EQ(textOf(lineAt(sheet, x + 12, y)), glyph(257 + 2 * icon)) << name << " icon " << icon;
      }
      EXPECT_EQ(textOf(lineAt(sheet, iconLeft + 4, top + 5)), glyph('0'));
    }
    // The picture: the grid lines, two pixels thick in the Frames colour, over
    // the box filled in the background colour.
    harness::PngPixels png;
    ASSERT_TRUE(harness::readPngPixels(c.console.snapshotPng("sheet"), &png));
    EXPECT_EQ(png.height, pal ? 512 : 448);
    const uint32_t frames = 0x404040;
    const int left = box.left, top = box.top;
    for (int k = 0; k <= 17; ++k) {
      for (int y : {top, top + 12, top + 375}) {
        EXPECT_EQ(png.at(left + 13 * k, y), frames) << "vertical line " << k << " at " << y;
        EXPECT_EQ(png.at(left + 13 * k + 1, y), frames) << "vertical line " << k << " at " << y;
      }
      if (k < 17) {
        EXPECT_NE(png.at(left + 13 * k + 2, top + 12), frames) << "inside cell " << k;
      }
      for (int x : {left, left + 6, left + 222}) {
        EXPECT_EQ(png.at(x, top + 22 * k), frames) << "horizontal line " << k << " at " << x;
        EXPECT_EQ(png.at(x, top + 22 * k + 1), frames) << "horizontal line " << k << " at " << x;
      }
      if (k < 17) {
        EXPECT_NE(png.at(left + 6, top + 22 * k + 2), frames) << "inside row " << k;
      }
    }
    const auto back = c.shot("back");
    EXPECT_TRUE(onLauncher(back));
    EXPECT_EQ(lineWith(back, glyph(291)), "") << "the second press leaves the sheet";
  }
}
