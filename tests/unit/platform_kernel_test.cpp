// The kernel calls that end the process: their debug lines, their status, and
// the system runner started without a shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/host/system/kernel_host.h"
#include "platform/kernel.h"
#include "platform/power.h"
#include "support/temp_dirs.h"

namespace {

// Death tests run their statement in a child process, so anything the child prints must go to a
// file under the suite's temporary folder and be read back by the parent afterwards.
std::string tempFile(const char* name) {
  return testTempDir("kernel") + "/" + name;
}

// Reads the whole file as bytes; a file that cannot be opened yields an empty string, which the
// exec test relies on through ASSERT_FALSE.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(KernelCalls, SplitCommandLineWithoutAShell) {
  EXPECT_EQ(splitCommandLine("emu  --fast 'a b' \"c \\\"d\\\"\" e\\ f"),
            (std::vector<std::string>{"emu", "--fast", "a b", "c \"d\"", "e f"}));
  // Shell syntax is only text: "$(rm" and "x);" come back as ordinary words, so nothing in the
  // line is ever run by a shell.
  EXPECT_EQ(splitCommandLine("run $(rm -rf x); echo"), (std::vector<std::string>{"run", "$(rm", "-rf", "x);", "echo"}));
  // A line of only whitespace yields no words at all rather than one empty word.
  EXPECT_TRUE(splitCommandLine("   ").empty());
}

TEST(KernelCallsDeathTest, ExitSaysSoAndEndsWithZero) {
  std::string out = tempFile("exit.txt");
  // The stdout redirect must happen inside the child, so the debug line lands in the file; the
  // empty pattern accepts any stderr output.
  EXPECT_EXIT(
      {
        std::freopen(out.c_str(), "w", stdout);
        kernelExit(0);
      },
      testing::ExitedWithCode(0), "");
  // The parent compares the exact text, newline included, once the child has exited.
  EXPECT_EQ(slurp(out), "Exit(0)\n");
}

TEST(KernelCallsDeathTest, LoadExecListsItsArgumentsAndRunsTheSystemRunner) {
  std::string out = tempFile("loadexec.txt");
  std::string ran = tempFile("runner.txt");
  // The runner gets the path and each argument as words of their own.
  std::string runner = "/bin/sh -c 'printf \"%s|\" \"$@\" > " + ran + "' runner";
  // splitCommandLine turns the runner setting into "/bin/sh", "-c", the script and "runner"; the
  // path and arguments appended after it become $1, $2 and $3 of that script, with "runner" taking
  // $0.
  auto loadExec = [&] {
    std::freopen(out.c_str(), "w", stdout);
    setenv("VARROW_SYSTEM_RUNNER", runner.c_str(), 1);
    char a0[] = "moduleload2 rom1:UDNL rom1:DVDCNF";
    // This argument holds shell syntax; the runner's file shows whether it arrived as one
    // untouched word.
    char a1[] = "x; rm -rf /";
    char* argv[] = {a0, a1};
    // The path is given separately from argv, so it is both printed on its own line and passed to
    // the runner before the arguments.
    kernelLoadExecPs2("moduleload2 rom1:UDNL rom1:DVDCNF", 2, argv);
  };
  EXPECT_EXIT(loadExec(), testing::ExitedWithCode(0), "");
  // One line quotes the path, then each argv entry gets an indented line with its index.
  EXPECT_EQ(slurp(out),
            "LoadExecPS2 \"moduleload2 rom1:UDNL rom1:DVDCNF\"\n"
            "  argv[0] = \"moduleload2 rom1:UDNL rom1:DVDCNF\"\n"
            "  argv[1] = \"x; rm -rf /\"\n");
  // printf writes each word followed by '|': the path, argv[0] and argv[1], three words, with "x;
  // rm -rf /" intact.
  EXPECT_EQ(slurp(ran), "moduleload2 rom1:UDNL rom1:DVDCNF|moduleload2 rom1:UDNL rom1:DVDCNF|x; rm -rf /|");
}

TEST(KernelCallsDeathTest, ExecStartsTheImageInPlaceWithItsArguments) {
  // The image is env(1): it runs the shell named by its first argument.
  std::string image = slurp("/usr/bin/env");
  ASSERT_FALSE(image.empty());
  std::string ran = tempFile("exec.txt");
  // The shell writes the state variable it was handed into the file and then exits with 3, a
  // status no other path in this test produces.
  std::string command = "printf '%s|' \"$VARROW_IOP_STATE\" > " + ran + "; exit 3";
  auto exec = [&] {
    char a0[] = "mass:/APPS/X.ELF";
    char a1[] = "/bin/sh";
    char a2[] = "-c";
    char* argv[] = {a0, a1, a2, command.data()};
    kernelExecPs2({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 4, argv);
  };
  // Status 3 shows that the image replaced the test's child process and received "/bin/sh -c
  // command" as its arguments.
  EXPECT_EXIT(exec(), testing::ExitedWithCode(3), "");
  // kernelExecPs2 hands the IOP state to the new image through VARROW_IOP_STATE, and that state
  // names its drivers.
  EXPECT_NE(slurp(ran).find("drivers="), std::string::npos) << slurp(ran);
}

TEST(PowerDeathTest, ShutdownEndsWithZero) {
  // powerShutdown ends the process with status 0 and prints nothing the test requires.
  EXPECT_EXIT(powerShutdown(), testing::ExitedWithCode(0), "");
}

}  // namespace
