// PFS inside the disk image: a 256 MiB file written and read back through
// "pfs0:", against dd writing and reading the same bytes as a plain file in
// the same folder (one run, so the two share the disk's state), and listing a
// folder of 2000 files.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fileio.h"
#include "platform/hdd.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"

namespace {

// One chunk is 1 MiB and a transfer is 256 chunks, so each round moves 256 MiB each way; the
// counters later divide by kChunks times the rounds to get MiB.
constexpr int kChunk = 1 << 20;
constexpr int kChunks = 256;

// Deletes the whole temporary tree when destroyed: FTW_DEPTH visits files before the folder
// holding them, so every folder is empty when it is removed, and FTW_PHYS keeps the walk from
// following symbolic links out of the tree.
struct TempRoot {
  std::string dir;
  ~TempRoot() {
    if (!dir.empty())
      nftw(dir.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
           FTW_DEPTH | FTW_PHYS);
  }
};

// A function-local static shared by both benchmarks, built on first use and destroyed at program
// exit, which is when the tree goes away.
TempRoot& temp() {
  static TempRoot t;
  return t;
}

// A console root under /tmp with the disk drivers and a 1 GB partition on pfs0:.
bool prepareDisk() {
  // Three states: -1 not tried yet, 0 failed, 1 ready. It is set to 0 before any step, so a
  // failure at any point is remembered and later calls return false at once instead of repeating a
  // half-done setup.
  static int ready = -1;
  if (ready >= 0) return ready == 1;
  ready = 0;
  char pattern[] = "/tmp/varrow-bench-pfs-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  temp().dir = pattern;
  std::string error;
  if (!hostOpenConsoleRoot(std::string(pattern) + "/console", &error)) return false;
  // The four driver images are run in this order; the first one that reports a negative result
  // stops setup.
  for (const char* d : {"PS2DEV9", "PS2ATAD", "PS2HDD", "PS2FS"}) {
    std::string image = moduleImageFor(d);
    if (iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr) < 0)
      return false;
  }
  // Success means the call returns exactly the 1024 asked for; any other value is treated as
  // failure.
  if (hddMakeFilesystem(1024, "BENCH", 515) != 1024) return false;
  if (fioMount("pfs0:", "hdd0:BENCH", 0) != 0) return false;
  ready = 1;
  return true;
}

std::vector<char> payload() {
  std::vector<char> data(kChunk);
  // Byte i is (i * 31 + i / 4096) % 253, so every value is 0 to 252. For example i = 1 gives 31,
  // and i = 4096 gives 126977 % 253 = 224.
  for (int i = 0; i < kChunk; i++) data[i] = static_cast<char>((i * 31 + i / 4096) % 253);
  return data;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Write time covers open, all 256 writes and close, so whatever the close does is counted. Read
// time covers the same for reads. A short write or read ends the round with false.
bool pfsWriteRead(const std::vector<char>& data, double* writeSec, double* readSec) {
  auto t0 = std::chrono::steady_clock::now();
  int fd = fioOpen("pfs0:/BIG.BIN", FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
  if (fd < 0) return false;
  for (int i = 0; i < kChunks; i++)
    if (fioWrite(fd, data.data(), kChunk) != kChunk) return false;
  fioClose(fd);
  *writeSec = seconds(t0);
  // The read buffer is made before the read timer starts, so its allocation is not timed.
  std::vector<char> back(kChunk);
  t0 = std::chrono::steady_clock::now();
  fd = fioOpen("pfs0:/BIG.BIN", FIO_O_RDONLY);
  if (fd < 0) return false;
  for (int i = 0; i < kChunks; i++)
    if (fioRead(fd, back.data(), kChunk) != kChunk) return false;
  fioClose(fd);
  *readSec = seconds(t0);
  // The file is removed so the next round creates it again rather than overwriting it.
  return fioRemove("pfs0:/BIG.BIN") == 0;
}

// dd copies a source file of the same bytes into a plain file, then reads it
// back. Neither side waits for the disk: the file system flushes at unmount.
bool ddWriteRead(const std::string& source, double* writeSec, double* readSec) {
  std::string plain = temp().dir + "/plain.bin";
  // bs=1M matches kChunk, so dd moves the same 1 MiB pieces as the PFS side.
  std::string write = "dd if=" + source + " of=" + plain + " bs=1M status=none";
  std::string read = "dd if=" + plain + " of=/dev/null bs=1M status=none";
  auto t0 = std::chrono::steady_clock::now();
  // std::system returns nonzero when dd fails or cannot be started.
  if (std::system(write.c_str()) != 0) return false;
  *writeSec = seconds(t0);
  t0 = std::chrono::steady_clock::now();
  if (std::system(read.c_str()) != 0) return false;
  *readSec = seconds(t0);
  // Removing the plain file makes the next round create it again, like the PFS side.
  return ::unlink(plain.c_str()) == 0;
}

void BM_Pfs256MiBWriteReadAgainstDd(benchmark::State& state) {
  if (!prepareDisk()) {
    state.SkipWithError("cannot prepare the disk");
    return;
  }
  std::vector<char> data = payload();
  std::string source = temp().dir + "/source.bin";
  {
    // The source is written once, outside the timed loop, and write errors are ignored. If it
    // cannot be opened it stays absent, dd then fails and the round reports a failed transfer.
    int fd = ::open(source.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (int i = 0; i < kChunks && fd >= 0; i++) (void)!::write(fd, data.data(), kChunk);
    if (fd >= 0) ::close(fd);
  }
  double pfsW = 0, pfsR = 0, ddW = 0, ddR = 0;
  int rounds = 0;
  for (auto _ : state) {
    double w, r, dw, dr;
    // PFS runs first and dd second in each round, so both see the disk in nearly the same state.
    if (!pfsWriteRead(data, &w, &r) || !ddWriteRead(source, &dw, &dr)) {
      state.SkipWithError("a transfer failed");
      return;
    }
    pfsW += w, pfsR += r, ddW += dw, ddR += dr;
    rounds++;
  }
  // Total MiB moved by each side. With 3 rounds this is 768, so a PFS write total of 6 s gives 128
  // MiB/s.
  const double mib = kChunks * double(rounds);
  state.counters["pfs_write_MiBps"] = mib / pfsW;
  state.counters["pfs_read_MiBps"] = mib / pfsR;
  state.counters["dd_write_MiBps"] = mib / ddW;
  state.counters["dd_read_MiBps"] = mib / ddR;
  // Ratios are dd time over PFS time, so a value above 1 means PFS was faster. For example, dd at
  // 2 s and PFS at 4 s gives 0.5.
  state.counters["ratio_write"] = ddW / pfsW;
  state.counters["ratio_read"] = ddR / pfsR;
  state.counters["ratio_total"] = (ddW + ddR) / (pfsW + pfsR);
  ::unlink(source.c_str());
}
// Fixed at three rounds, each timed by wall clock.
BENCHMARK(BM_Pfs256MiBWriteReadAgainstDd)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PfsList2000Files(benchmark::State& state) {
  if (!prepareDisk()) {
    state.SkipWithError("cannot prepare the disk");
    return;
  }
  // Static, so the 2000 files are made only once even if the library calls this function several
  // times. The result of the mkdir is not checked.
  static bool made = false;
  if (!made) {
    fioMkdir("pfs0:/LIST");
    for (int i = 0; i < 2000; i++) {
      std::string name = "pfs0:/LIST/FILE" + std::to_string(i) + ".BIN";
      int fd = fioOpen(name.c_str(), FIO_O_WRONLY | FIO_O_CREAT);
      if (fd < 0) {
        state.SkipWithError("cannot make the files");
        return;
      }
      // Each file holds its own path as its content.
      fioWrite(fd, name.data(), static_cast<int>(name.size()));
      fioClose(fd);
    }
    made = true;
  }
  for (auto _ : state) {
    int fd = fioDopen("pfs0:/LIST");
    IoDirent e;
    int n = 0;
    while (fioDread(fd, &e) > 0) n++;
    fioDclose(fd);
    // The listing is expected to give 2002 entries: the 2000 made files plus two more.
    if (n != 2002) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_PfsList2000Files)->Unit(benchmark::kMillisecond);

}  // namespace
