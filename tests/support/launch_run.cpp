/*
 * Runs launch code in a forked child whose stdout goes into a pipe that the parent reads to the
 * end. It also prepares console roots for the launch tests and builds a small executable header.
 * The parent collects output until every writer has closed the pipe, then reaps the child.
 */
#include "support/launch_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "config/config_file.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "platform/host/disc/tray.h"
#include "platform/host/system/root.h"
#include "support/launch_disc.h"

ChildRun runInChild(const std::function<void()>& fn) {
  ChildRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  // Without this flush, text still buffered in the parent would be printed a second time by the
  // child.
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    close(fds[1]);
    // If fn replaces the process, the new program inherits the pipe as its stdout, so its output
    // is captured too and the lines below never run.
    fn();
    std::printf("returned: %s\n", coreState().launcherMessage);
    std::fflush(stdout);
    _exit(99);
  }
  close(fds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) run.output.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1; 99 means fn returned normally.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string openLaunchRoot(const char* tag) {
  std::string root = launchTempDir(tag) + "/console";
  std::string error;
  // An empty string means the root could not be opened, and no state has been reset at that point.
  if (!hostOpenConsoleRoot(root, &error)) return {};
  // Clears any disc override left behind by an earlier test.
  hostSetDiscOverride("");
  installDefaultLanguage();
  coreState().moduleFlags = {};
  coreState().usbMassOrigin = 0;
  coreState().launcherMessage[0] = '\0';
  loadBaseModules();  // as start-up does: the memory cards answer
  return root;
}

std::string mipsElf() {
  std::string h(52, '\0');
  std::memcpy(h.data(), "\x7f" "ELF\x01\x01\x01", 7);
  h[16] = 2;  // executable
  h[18] = 8;  // MIPS
  // The other bytes of the 52-byte header stay zero.
  h[20] = 1;
  return h;
}
