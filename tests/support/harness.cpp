/*
 * Runs the varrow binary as a child process for end-to-end tests and reads back what it left.
 * runVarrow forks and sends the child's stdout and stderr into pipes, with /dev/null as its stdin.
 * It strips the display and runner variables, then collects both streams until they close or the
 * time limit passes. TestConsole builds on this: it writes each script to a numbered file in its
 * temporary folder and passes the root and the script on the command line.
 */
#include "fs/vrw_path.h"
#include "support/harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace harness {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the XXXXXX in place; if it fails, the whole test process aborts.
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Removal errors are ignored, so the destructor never throws.
  fs::remove_all(path_, ec);
}

namespace {

void drain(int fd, std::string* into, bool* open) {
  char buf[4096];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0) into->append(buf, size_t(n));
  else if (n == 0 || (errno != EINTR && errno != EAGAIN)) *open = false;
}

}  // namespace

RunResult runVarrow(const std::vector<std::string>& args, const RunOptions& options) {
  RunResult result;
  int outPipe[2], errPipe[2];
  // O_CLOEXEC keeps the pipe ends from leaking into the exec'd binary, while the dup2 copies on 1
  // and 2 are made without the flag.
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return result;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    // These are removed before options.env is applied, so a test can still set any of them on
    // purpose.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "VARROW_CONSOLE", "VARROW_SYSTEM_RUNNER",
                             "VARROW_ELF_RUNNER", "VARROW_IOP_STATE", "SDL_VIDEODRIVER"})
      unsetenv(name);
    for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
    // A failed chdir exits with 126 and a failed exec with 127, which keeps them apart from
    // varrow's own exit codes in result.status.
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    std::vector<std::string> words{VARROW_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    execv(VARROW_BINARY, argv.data());
    _exit(127);
  }
  // The parent closes its write ends so that read sees end of file once the child has exited.
  close(outPipe[1]);
  close(errPipe[1]);
  if (pid < 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    return result;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    // Each poll waits one second or the time left, whichever is smaller: with 250 ms left it waits
    // 250 ms.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    // poll ignores an entry with a negative fd, so a closed stream is not polled again.
    if (!outOpen) fds[0].fd = -1;
    if (!errOpen) fds[1].fd = -1;
    int ready = poll(fds, 2, int(std::min<long long>(left.count(), 1000)));
    // Any poll error other than EINTR ends collection early, and the child is still reaped below.
    if (ready < 0 && errno != EINTR) break;
    if (fds[0].revents) drain(outPipe[0], &result.out, &outOpen);
    if (fds[1].revents) drain(errPipe[0], &result.err, &errOpen);
  }
  close(outPipe[0]);
  close(errPipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // After a timeout, status stays -1, while signal records the SIGKILL that was sent.
  if (WIFEXITED(status) && !result.timedOut) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

TestConsole::TestConsole() : root_(tmp_.file("console")) {}

RunResult TestConsole::run(const std::string& script, const std::vector<std::string>& argv,
                           const RunOptions& options) {
  // Script files are numbered per console, so several runs in one test keep their scripts side by
  // side.
  std::string scriptPath = tmp_.file("script-" + std::to_string(++scripts_) + ".txt");
  writeFile(scriptPath, script);
  std::vector<std::string> args{"--headless", "--console", root_, "--script", scriptPath};
  if (!argv.empty()) {
    args.push_back("--");
    args.insert(args.end(), argv.begin(), argv.end());
  }
  RunOptions opts = options;
  // The working folder defaults to the temporary folder, so relative snapshot names land next to
  // the scripts.
  if (opts.cwd.empty()) opts.cwd = tmp_.path();
  return runVarrow(args, opts);
}

void TestConsole::init() {
  // Only the root folder's existence is checked, so a root that was made only in part is not
  // rebuilt.
  if (fileExists(root_)) return;
  run("quit\n");
}

void TestConsole::writeRootFile(const std::string& relativePath, const std::string& content) {
  writeFile(root_ + "/" + relativePath, content);
}

void TestConsole::setRomver(const std::string& text) {
  init();
  writeRootFile("rom0/ROMVER", text);
}

std::vector<std::string> TestConsole::snapshotText(const std::string& name) const {
  return readLines(tmp_.file(name + ".txt"));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> readLines(const std::string& path) { return splitLines(readFile(path)); }

void writeFile(const std::string& path, const std::string& content) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

bool fileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool hasLineContaining(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

bool pngSize(const std::string& path, int* width, int* height) {
  std::string bytes = readFile(path);
  // The file must start with the eight-byte PNG signature and have at least 24 bytes, enough to
  // reach the header's width at byte 16 and height at byte 20, both big-endian.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  auto be32 = [&](size_t at) {
    return int(uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
               uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3])));
  };
  *width = be32(16);
  *height = be32(20);
  return true;
}

}  // namespace harness
