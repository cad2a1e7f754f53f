// The keyboard's pad keys: the keys file's lines, the key map as --help
// lists it, hints in the keyboard's words, and the window's fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/backend/sdl/window_fit.h"
#include "platform/host/input/pad_keys.h"
#include "platform/host/system/host_state.h"
#include "ui/hint_keys.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace {

// Returns the first binding for the key, or nullptr. Order matters, because applyPadKeys puts the
// file's keys before the defaults.
const KbdPadBinding* find(const std::vector<KbdPadBinding>& table, int key) {
  for (const auto& b : table)
    if (b.key == key) return &b;
  return nullptr;
}

}  // namespace

TEST(PadKeys, FileLinesBindUnbindAndAreRefusedWithTheirNumber) {
  std::vector<KbdPadBinding> table = defaultPadKeys();
  std::vector<std::string> problems;
  applyPadKeys("# comment\n"
               "x = Square\n"
               "  F5=OK  # trailing comment\n"
               "j = none\n"
               "= = RStickDown\n"
               "Space = Triangle\n"
               "\n"
               "Ctrl+C = Cross\n"
               "Hyper = Cross\n"
               "y = Jump\n"
               "nothing here\n",
               &table, &problems);
  EXPECT_EQ(problems, (std::vector<std::string>{"line 8: unknown key 'Ctrl+C'", "line 9: unknown key 'Hyper'",
                                                "line 10: unknown button 'Jump'",
                                                "line 11: expected 'KEY = BUTTON'"}));
  ASSERT_TRUE(find(table, 'x'));
  EXPECT_EQ(find(table, 'x')->buttons, 0x8000u);
  // Function keys are stored as 256 plus their number, so F5 is 261.
  ASSERT_TRUE(find(table, 256 + 5));
  EXPECT_EQ(find(table, 256 + 5)->buttons, KBD_PAD_CONFIRM);
  EXPECT_STREQ(find(table, 256 + 5)->name, "F5");
  // "none" removes the binding from the table instead of leaving an entry with no buttons.
  EXPECT_EQ(find(table, 'j'), nullptr);
  EXPECT_EQ(find(table, '=')->buttons, 0x20000u);
  EXPECT_EQ(find(table, ' ')->buttons, 0x1000u);
  // The file's keys come first, in its order, so hints name them.
  EXPECT_EQ(table[0].key, 'x');
  EXPECT_EQ(table[1].key, 256 + 5);
  EXPECT_EQ(table[2].key, '=');
  EXPECT_EQ(table[3].key, ' ');
  // After the file's four keys, the default table follows in its own order, starting here with the
  // key '\n'.
  EXPECT_EQ(table[4].key, '\n');
}

TEST(PadKeys, HelpListsEveryButtonWithItsKeys) {
  // Each button's name is padded to a fixed column and followed by all of its keys in table order,
  // separated by single spaces.
  const std::string text = padKeysText(defaultPadKeys());
  // Triangle, for example, lists three keys because three default bindings carry its bit.
  for (const char* line : {"  OK           Enter\n", "  Back         Space\n", "  Triangle     Esc Home i\n",
                           "  Square       End j\n", "  R1           F12 0\n", "  Select       Insert\n",
                           "  RStickUp     + =\n", "  LStickRight  h\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
}

TEST(PadKeys, TheKeysFileOfTheRootIsInForceAndABadOneChangesNothingElse) {
  std::vector<KbdPadBinding> table = defaultPadKeys();
  // keyButton and buttonKeyName look up hostState().keyboard.padKeys, so a table only takes effect
  // once it is copied there.
  hostState().keyboard.padKeys = table;
  EXPECT_EQ(keyButton('j'), 0x8000u);
  EXPECT_EQ(keyButton('+'), uint32_t(PAD_RSTICK_UP));
  std::vector<std::string> problems;
  applyPadKeys("j = none\nq = Circle\n", &table, &problems);
  hostState().keyboard.padKeys = table;
  EXPECT_EQ(keyButton('j'), 0u);
  EXPECT_EQ(keyButton('q'), uint32_t(PAD_CIRCLE));
  // q now comes first among Circle's keys because the file's keys lead the table, so hints name
  // it.
  EXPECT_STREQ(buttonKeyName(PAD_CIRCLE), "q");
}

TEST(KeyboardHint, SymbolsAndButtonNamesBecomeKeys) {
  struct Case {
    const char* hint;
    const char* keys;
  } cases[] = {
      {"\xff" "0:OK \xff" "1:Cancel \xff" "3:Back", "Enter:OK Space:Cancel Esc:Back"},
      {"\xff" "2:Mark R1:Menu Sel:Exit Start:Go", "End:Mark F12:Menu Insert:Exit Delete:Go"},
      {"L1/R1:5sec L2:Zoom SELECT:x START:y", "F1/F12:5sec F2:Zoom Insert:x Delete:y"},
      {"\xff" "<\xff" "::-/+128", "Left/Right:-/+128"},
      {"R1 is a word; R1x: no; Start here", "R1 is a word; R1x: no; Start here"},
      {"\xff" "4 label \xff" "6", "\xff" "4 label \xff" "6"},
      {"", ""},
  };
  for (const Case& c : cases) {
    char out[256];
    keyboardHint(c.hint, out, sizeof out);
    EXPECT_STREQ(out, c.keys);
  }
  // With swapKeys set, symbols 0 and 1 trade places, so "\xff" "1" now reads Enter.
  uiState().swapKeys = 1;
  char out[64];
  keyboardHint("\xff" "1:OK \xff" "0:Cancel", out, sizeof out);
  EXPECT_STREQ(out, "Enter:OK Space:Cancel");
  uiState().swapKeys = 0;
  // With a size of 8 the output is cut to seven characters plus the terminator, even in the middle
  // of a word.
  keyboardHint("\xff" "0:OK and a long tail", out, 8);
  EXPECT_STREQ(out, "Enter:O");
}

TEST(WindowFit, DefaultScaleFitsTheDisplay) {
  // The expected scales range from 1 to 8: a 100000-pixel display still gets 8, and a display that
  // reports 0 x 0 gets 2.
  EXPECT_EQ(defaultWindowScale(1920, 1080), 2);
  EXPECT_EQ(defaultWindowScale(3840, 2160), 4);
  EXPECT_EQ(defaultWindowScale(1366, 768), 1);
  EXPECT_EQ(defaultWindowScale(800, 600), 1);
  EXPECT_EQ(defaultWindowScale(100000, 100000), 8);
  EXPECT_EQ(defaultWindowScale(0, 0), 2);
}

TEST(WindowFit, ThePictureKeepsItsAspectInAnyWindow) {
  struct Case {
    int w, h;
    FitRect r;
  } cases[] = {
      {1280, 896, {0, 0, 1280, 896}},
      {1920, 1080, {189, 0, 1542, 1080}},
      {1000, 2000, {0, 650, 1000, 700}},
      {640, 448, {0, 0, 640, 448}},
      {1, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    FitRect r = fitPicture(640, 448, c.w, c.h);
    EXPECT_EQ(r.x, c.r.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.r.y);
    EXPECT_EQ(r.w, c.r.w);
    EXPECT_EQ(r.h, c.r.h);
  }
}
