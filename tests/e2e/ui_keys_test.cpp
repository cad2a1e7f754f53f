// The keyboard as the screens speak it: hints that name keys after a key
// press and pad symbols after a pad press, and the console root's keys file
// that changes which key stands for which button.
#include <gtest/gtest.h>

#include <string>

#include "support/browser_support.h"
#include "support/harness.h"

using namespace browsertest;
using harness::RunResult;
using harness::TestConsole;

namespace {

// The browser's hint row (the last text line drawn at x 16 ... the row below the frame).
std::string hintRow(const std::vector<std::string>& lines) { return lineWith(lines, ":OK "); }

}  // namespace

TEST(KeyboardHints, HintsNameTheKeysAfterAKeyAndThePadsSymbolsAfterAPress) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  // Enter opens the browser (the Circle slot); Down is pressed on the pad.
  RunResult r = console.run("wait 300\nkey Enter\nwait 100\nsnapshot keys\npress Down\nwait 100\nsnapshot pad\n"
                            "key Down\nwait 100\nsnapshot again\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(textOf(hintRow(console.snapshotText("keys"))),
            "Enter:OK Esc:Up Space:Mark End:RevMark F1:Mode F12:Menu F11:PathPad Insert:Exit");
  EXPECT_EQ(textOf(hintRow(console.snapshotText("pad"))),
            "\\xff0:OK \\xff3:Up \\xff1:Mark \\xff2:RevMark L1:Mode R1:Menu R2:PathPad Sel:Exit");
  EXPECT_NE(textOf(hintRow(console.snapshotText("again"))).find("Enter:OK"), std::string::npos);
}

TEST(KeyboardHints, TheKeysFileRebindsKeysAndNamesWhatItCannotUse) {
  if (!launcherRuns()) GTEST_SKIP() << "the launcher does not run in this build";
  TestConsole console;
  console.init();
  console.writeRootFile("keys.txt",
                        "# my keys\n"
                        "x = Circle   # opens\n"
                        "End = none\n"
                        "Foo = Cross\n"
                        "q = Kick\n"
                        "just words\n");
  // x opens the browser; End no longer marks in reverse (nothing happens), j still does.
  RunResult r = console.run("wait 300\nkey x\nwait 100\nsnapshot browser\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string file = console.root() + "/keys.txt";
  EXPECT_EQ(r.err, "varrow: " + file + " line 4: unknown key 'Foo'; the line is left out\n"
                   "varrow: " + file + " line 5: unknown button 'Kick'; the line is left out\n"
                   "varrow: " + file + " line 6: expected 'KEY = BUTTON'; the line is left out\n");
  // The file's key is the one the hint names for OK; Square's first key is now j.
  EXPECT_EQ(textOf(hintRow(console.snapshotText("browser"))),
            "x:OK Esc:Up Space:Mark j:RevMark F1:Mode F12:Menu F11:PathPad Insert:Exit");
}
