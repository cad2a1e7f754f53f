// Listing a USB folder of 2046 entries (the most a device lister returns).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/fileio.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"

namespace {

// The temporary console root goes when the benchmark ends.
struct TempRoot {
  // An empty dir means nothing was made; otherwise the walk is depth-first and does not follow
  // links, so files are removed before their folders.
  std::string dir;
  ~TempRoot() {
    if (!dir.empty())
      nftw(dir.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
           FTW_DEPTH | FTW_PHYS);
  }
};

// Both statics make the setup run once per process; the static TempRoot is destroyed at exit,
// taking the folder with it. On failure ready stays false, so a later call tries again with a new
// temporary folder.
bool prepareUsbFolder() {
  static bool ready = false;
  static TempRoot temp;
  if (ready) return true;
  char pattern[] = "/tmp/varrow-bench-devices-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  temp.dir = pattern;
  std::string error;
  if (!hostOpenConsoleRoot(std::string(pattern) + "/console", &error)) return false;
  // The USB driver image must run on the IOP before mass: can be listed; a negative result counts
  // as failure.
  std::string image = moduleImageFor("USBHDFSD");
  if (iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr) < 0)
    return false;
  std::string folder = hostConsoleRoot() + "/mass/LIST";
  ::mkdir(folder.c_str(), 0755);
  // Every index divisible by 10 becomes a folder without an extension (205 of them), and every
  // other index becomes a .BIN file holding its own host path.
  for (int i = 0; i < 2046; i++) {
    std::string name = folder + "/FILE" + std::to_string(i) + (i % 10 == 0 ? "" : ".BIN");
    if (i % 10 == 0) {
      ::mkdir(name.c_str(), 0755);
    } else {
      int fd = ::open(name.c_str(), O_WRONLY | O_CREAT, 0644);
      if (fd >= 0) {
        (void)!::write(fd, name.data(), name.size());
        ::close(fd);
      }
    }
  }
  ready = true;
  return true;
}

void BM_ListUsbFolder2046(benchmark::State& state) {
  if (!prepareUsbFolder()) {
    state.SkipWithError("cannot prepare the USB folder");
    return;
  }
  for (auto _ : state) {
    int fd = fioDopen("mass:LIST/");
    IoDirent entry;
    int count = 0;
    while (fioDread(fd, &entry) > 0) {
      benchmark::DoNotOptimize(entry.stat.mode);
      count++;
    }
    fioDclose(fd);
    // Each listing must return the 2046 entries made plus two more.
    if (count != 2048) state.SkipWithError("wrong entry count");
  }
}
BENCHMARK(BM_ListUsbFolder2046)->Unit(benchmark::kMillisecond);

}  // namespace
