// What the program costs while it waits at the launcher in a window: the
// share of one core it uses (user and system time over real time) during five
// seconds after its start, measured on the real program in real time. The
// window is on the display in DISPLAY when there is one (for example a virtual
// one: xvfb-run build/bench/varrow_bench --benchmark_filter=Idle), else on
// SDL's dummy video driver, which draws into memory only.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// User plus system time of a running process, in seconds; negative when it is gone.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  // Fields after the name: state is field 3; utime and stime are fields 14 and 15.
  const char* at = text.c_str() + close + 2;
  unsigned long utime = 0, stime = 0;
  if (std::sscanf(at, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

pid_t startVarrow(const std::string& root, const std::string& script) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) setenv("SDL_VIDEODRIVER", "dummy", 1);
  freopen("/dev/null", "w", stdout);
  freopen("/dev/null", "w", stderr);
  execl(VARROW_BINARY, VARROW_BINARY, "--console", root.c_str(), "--script", script.c_str(), "--scale", "2",
        static_cast<char*>(nullptr));
  _exit(127);
}

void BM_IdleLauncherInAWindow(benchmark::State& state) {
  char pattern[] = "/tmp/varrow-idle-bench-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string root = dir + "/console", script = dir + "/idle.txt";
  std::ofstream(script) << "wait 9000\nquit\n";
  double share = 0;
  for (auto _ : state) {
    pid_t pid = startVarrow(root, script);
    // The start (a new root, the first frames) is over after two seconds.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double cpu0 = cpuSeconds(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double cpu1 = cpuSeconds(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (cpu0 < 0 || cpu1 < 0) {
      state.SkipWithError("the program did not keep running (no display?)");
      break;
    }
    share = (cpu1 - cpu0) / wall;
    state.SetIterationTime(wall);
  }
  state.counters["core_percent"] = 100 * share;
  std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_IdleLauncherInAWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
