// The kernel calls that end or replace the running program.
#include <errno.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/debug.h"
#include "platform/host/backend/backend.h"
#include "platform/host/system/exit_host.h"
#include "platform/host/system/kernel_host.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/kernel.h"

// The current environment, handed to fexecve together with the variables set just before it.
extern char** environ;

namespace {

// The pointers point into words, which must outlive the returned vector.
std::vector<char*> argvOf(std::vector<std::string>& words) {
  std::vector<char*> out;
  for (auto& w : words) out.push_back(w.data());
  out.push_back(nullptr);
  return out;
}

// Runs the command and waits for it; its outcome does not change ours.
void runAndWait(std::vector<std::string> words) {
  if (words.empty()) return;
  // Flushing before fork stops buffered output from being written twice, once more by the child.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    dbgPrintf("VARROW_SYSTEM_RUNNER: cannot start: %s\n", std::strerror(errno));
    return;
  }
  if (pid == 0) {
    std::vector<char*> argv = argvOf(words);
    execvp(argv[0], argv.data());
    std::fprintf(stderr, "VARROW_SYSTEM_RUNNER: cannot run %s: %s\n", argv[0], std::strerror(errno));
    // _exit is used so the child neither flushes the copied buffers nor runs the parent's exit
    // handlers.
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
      else if (c == '\\' && quote == '"' && i + 1 < line.size()) word += line[++i];
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

void kernelExit(int code) {
  dbgPrintf("Exit(%d)\n", code);
  hostExit(0);
}

void kernelLoadExecPs2(const char* path, int argc, char** argv) {
  dbgPrintf("LoadExecPS2 \"%s\"\n", path ? path : "");
  for (int i = 0; argv && i < argc; ++i) dbgPrintf("  argv[%d] = \"%s\"\n", i, argv[i] ? argv[i] : "");
  // The runner's words, then the path and argv, run as one command with the window already closed.
  // Whatever its outcome, the process then ends with 0.
  if (const char* runner = std::getenv("VARROW_SYSTEM_RUNNER"); runner && *runner) {
    std::vector<std::string> words = splitCommandLine(runner);
    words.emplace_back(path ? path : "");
    for (int i = 0; argv && i < argc; ++i) words.emplace_back(argv[i] ? argv[i] : "");
    hostBackend().shutdown();
    runAndWait(std::move(words));
  }
  hostExit(0);
}

void kernelExecPs2(std::span<const uint8_t> image, int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; argv && i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  if (args.empty()) args.emplace_back("loader");
  // The image is written to an anonymous memory file so that fexecve can run it from memory.
  int fd = memfd_create("varrow-loader", MFD_CLOEXEC);
  bool written = fd >= 0;
  for (size_t done = 0; written && done < image.size();) {
    ssize_t n = write(fd, image.data() + done, image.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) written = false;
    else done += size_t(n);
  }
  if (written) {
    // The new image finds the console root and the IOP drivers and state in the environment.
    setenv("VARROW_CONSOLE", hostConsoleRoot().c_str(), 1);
    setenv("VARROW_IOP_STATE", saveIopState().c_str(), 1);
    std::fflush(nullptr);
    hostBackend().shutdown();
    std::vector<char*> av = argvOf(args);
    // fexecve returns only on failure, which falls through to the message and exit status 1.
    fexecve(fd, av.data(), environ);
  }
  dbgPrintf("ExecPS2: cannot start the program image: %s\n", std::strerror(errno));
  hostExit(1);
}
