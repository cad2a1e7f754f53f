// Replacing the loader stage with the program, or with the console-program runner.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "loader/loader.h"
#include "platform/host/system/kernel_host.h"

extern char** environ;

namespace {

// An anonymous file holding the program; -1 on failure.
int programFile(const std::vector<unsigned char>& bytes, bool keepOpenOnExec) {
  int fd = memfd_create("varrow-program", keepOpenOnExec ? 0 : MFD_CLOEXEC);
  if (fd < 0) return -1;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return fd;
}

}  // namespace

void execHostProgram(const std::vector<unsigned char>& bytes, const std::string& argv0) {
  int fd = programFile(bytes, false);
  if (fd < 0) return;
  std::fflush(stdout);
  char* argv[] = {const_cast<char*>(argv0.c_str()), nullptr};
  fexecve(fd, argv, environ);
  close(fd);
}

void execWithRunner(const char* runner, const std::vector<unsigned char>& bytes, const std::string& argv0) {
  std::vector<std::string> words = splitCommandLine(runner);
  if (words.empty()) return;
  // The runner reads the program from the descriptor it inherits.
  int fd = programFile(bytes, true);
  if (fd < 0) return;
  words.push_back("/proc/self/fd/" + std::to_string(fd));
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  setenv("VARROW_ELF_ARGV0", argv0.c_str(), 1);
  std::fflush(stdout);
  execvp(argv[0], argv.data());
  close(fd);
}
