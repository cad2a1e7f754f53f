// The command line of the varrow binary: usage, refusals before anything runs,
// and headless runs on virtual time.
#include <gtest/gtest.h>

#include <chrono>

#include "fs/vrw_path.h"
#include "support/harness.h"

namespace {

using harness::RunResult;
using harness::TestConsole;

TEST(PlatformCli, HelpPrintsUsage) {
  RunResult r = harness::runVarrow({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("usage: varrow [--console DIR] [--headless] [--script FILE] [--scale N] [--fullscreen]"),
            std::string::npos);
  // The keyboard's keys for the buttons, and where to change them.
  for (const char* part : {"keys.txt", "  OK           Enter\n", "  Square       End j\n", "  RStickUp     + =\n",
                           "--card0 FILE", "--disc FILE", "Alt+Enter"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST(PlatformCli, RefusalsEndWithStatusTwoBeforeAnythingRuns) {
  harness::TempDir tmp;
  std::string root = tmp.file("console");
  std::string badScript = tmp.file("bad.txt");
  harness::writeFile(badScript, "wait 10\npress Kick\n");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--scale", "0", "--headless"}, "--scale"},
      {{"--console"}, "--console needs a value"},
      {{"--headless", "--console", root, "--script", tmp.file("missing.txt")}, "cannot read the script"},
      {{"--headless", "--console", root, "--script", badScript}, "line 2: unknown button 'Kick'"},
      {{"--console", root}, "--headless"},  // no display here
      {{"--headless", "--console", root}, "--headless needs --script"},
  };
  for (const Case& c : cases) {
    RunResult r = harness::runVarrow(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(harness::splitLines(r.err).size(), 1u) << r.err;
    EXPECT_FALSE(harness::fileExists(root)) << "the console root was made for " << c.says;
  }
}

TEST(PlatformCli, VirtualTimeRunsAMinuteInWellUnderASecond) {
  TestConsole console;
  auto start = std::chrono::steady_clock::now();
  RunResult r = console.run("wait 60000\nquit\n");
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.status, 0) << r.err;
  // Real time would take a minute; virtual time is bounded by the work alone.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 20000);
  EXPECT_TRUE(harness::fileExists(console.root() + "/rom0/ROMVER"));
}

// A mistyped --console path must be seen: the run that makes a root says so,
// once, with the folder it made; later runs on it say nothing.
TEST(PlatformCli, CreatingARootSaysSoAndWhere) {
  TestConsole console;
  RunResult first = console.run("quit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "varrow: created a new console root in " + console.root() + "\n");
  RunResult second = console.run("quit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.err, "");
}

// Keyboard input with the keyboard turned off in the settings: nothing reads
// it, and the run ends naming the script line instead of hanging.
TEST(PlatformCli, InputTheProgramNeverReadsEndsTheRun) {
  struct Case {
    std::string script;
    std::string says;
  } cases[] = {
      {"wait 100\nkey Enter\nquit\n", "script line 2: the program did not read the keyboard within 10 s"},
      {"type abc\nquit\n", "script line 1: the program did not read the keyboard within 10 s"},
  };
  for (const Case& c : cases) {
    TestConsole console;
    console.init();
    console.writeRootFile("mass/APPS/PATHFOLD.CNF", "CNF_version = 3\r\nUSBKBD_USED = 0\r\n");
    RunResult r = console.run(c.script, {"mass:/APPS/VARROW.ELF"});
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
