// Snapshots of a headless run: the text file's line format, and a snapshot
// that cannot be written. (Frame sizes per region: the launcher's own tests.)
#include <gtest/gtest.h>

#include <regex>

#include "support/harness.h"

namespace {

using harness::RunResult;
using harness::TestConsole;

TEST(PlatformSnapshot, TextLinesGiveEachVisibleTextWithPlaceAndColour) {
  TestConsole console;
  RunResult r = console.run("wait 500\nsnapshot shot\nwait 500\nsnapshot again\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = console.snapshotText("shot");
  ASSERT_FALSE(lines.empty());
  // "X Y COLOUR TEXT": printable bytes only, the rest escaped.
  std::regex format(R"(^-?[0-9]+ -?[0-9]+ [0-9A-F]{8} ([ -\[\]-~]|\\x[0-9a-f]{2}|\\g[0-9]{3,})*$)");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, format)) << line;
  // An unchanged screen gives the same text.
  EXPECT_EQ(console.snapshotText("again"), lines);
}

TEST(PlatformSnapshot, UnwritableSnapshotEndsTheRunWithAClearLine) {
  TestConsole console;
  // The script file itself stands where a folder would have to be.
  std::string blocked = console.dir() + "/script-1.txt/shot";
  RunResult r = console.run("snapshot " + blocked + "\nwait 100000\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write " + blocked + ".png"), std::string::npos) << r.err;
}

}  // namespace
