// The program's card slots: a new console root gets two formatted cards, an
// existing root keeps a missing card as an empty slot.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "fs/vrw_path.h"
#include "support/harness.h"

namespace {

TEST(McCardsE2e, NewRootGetsFormattedCardsAndAMissingOneStaysMissing) {
  harness::TestConsole console;
  harness::RunResult r = console.run("quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"/mc0.ps2", "/mc1.ps2"}) {
    std::string image = harness::readFile(console.root() + name);
    ASSERT_EQ(image.size(), 8650752u) << name;
    EXPECT_EQ(image.compare(0, 28, "Sony PS2 Memory Card Format "), 0) << name;
  }
  ASSERT_EQ(std::remove((console.root() + "/mc1.ps2").c_str()), 0);
  r = console.run("quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(harness::fileExists(console.root() + "/mc1.ps2"));
  EXPECT_TRUE(harness::fileExists(console.root() + "/mc0.ps2"));
}

}  // namespace
