// Paste speed between two USB folders against the system's cp on the same
// data in the same run (one 1 GiB file; a tree of 10 000 small files), and PSU
// export and import of a 30-file save. Compare the bytes_per_second of each
// Paste benchmark with its Cp twin.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/browser_shared.h"
#include "browser/browser_state.h"
#include "browser/clipboard.h"
#include "browser/entry_ops.h"
#include "browser/paste.h"
#include "config/config_file.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/listing.h"
#include "platform/fileio.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"

namespace {

namespace fs = std::filesystem;

// 1 GiB, written once and copied by both the Paste and the Cp benchmarks.
constexpr uint64_t kBigFile = uint64_t{1} << 30;
// 100 folders of 100 files of 2000 bytes each: 10 000 files and 20 000 000 bytes.
constexpr int kTreeFolders = 100, kTreeFiles = 100, kTreeFileSize = 2000;

// The result of running the driver image is not checked.
void runDriver(const char* name) {
  const std::string image = moduleImageFor(name);
  iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr);
}

// One console root for the whole run, its media made once; removed at exit.
struct Console {
  // tmp is the temporary folder removed at exit; root is the console root's host path as the host
  // reports it.
  std::string tmp, root;
  Console() {
    char pattern[] = "/tmp/varrow-pastebench-XXXXXX";
    tmp = mkdtemp(pattern);
    std::string error;
    if (!hostOpenConsoleRoot(tmp + "/console", &error)) std::fprintf(stderr, "%s\n", error.c_str());
    root = hostConsoleRoot();
    // The card drivers and the USB driver are loaded once here, for every benchmark in the file.
    coreState().moduleFlags = {};
    installDefaultLanguage();
    resetSettings();
    runDriver("MCMAN");
    runDriver("MCSERV");
    loadUsbMass();
  }
  ~Console() {
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }
  // Turns a path on the USB stick into its host path under the console root.
  std::string mass(const std::string& p) const { return root + "/mass/" + p; }
};

// A function-local static: the console is made on first use and destroyed when the program exits.
Console& console() {
  static Console c;
  return c;
}

// Writes size bytes by repeating one 1 MiB block whose bytes are (i * 31 + seed) % 251; a short
// size such as 2000 gives a single partial write.
void writeFile(const std::string& path, size_t size, unsigned seed) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  std::vector<char> block(1 << 20);
  for (size_t i = 0; i < block.size(); ++i) block[i] = char((i * 31 + seed) % 251);
  for (size_t done = 0; done < size;) {
    const size_t n = std::min(block.size(), size - done);
    out.write(block.data(), std::streamsize(n));
    done += n;
  }
}

// Made once per process, so repeated runs reuse the same 1 GiB file.
void makeBigFile() {
  static bool made = false;
  if (made) return;
  writeFile(console().mass("BIG/ONE.BIN"), kBigFile, 1);
  made = true;
}

// Made once per process: 10 000 files under TREE/SRC, each with a different seed.
void makeTree() {
  static bool made = false;
  if (made) return;
  for (int d = 0; d < kTreeFolders; ++d)
    for (int f = 0; f < kTreeFiles; ++f)
      writeFile(console().mass("TREE/SRC/D" + std::to_string(d) + "/F" + std::to_string(f) + ".BIN"), kTreeFileSize,
                unsigned(d * 100 + f));
  made = true;
}

// Lists the folder and returns the entry whose name matches exactly; when none does, it returns a
// value-initialised DirEntry, which callers detect by an empty name.
DirEntry listed(const char* dir, const char* name) {
  std::vector<DirEntry> entries(kMaxListing);
  const int n = listDevice(dir, entries.data());
  for (int i = 0; i < n; ++i)
    if (std::string(entries[size_t(i)].name) == name) return entries[size_t(i)];
  return DirEntry{};
}

// Replaces the clipboard with the single named entry from source and pastes it into dest with the
// given mode; a zero return from pasteClipboard counts as success.
bool pasteOne(const char* source, const char* name, const char* dest, int mode) {
  clearClipboard();
  ClipboardRecord& c = clipboard();
  std::snprintf(c.source, sizeof c.source, "%s", source);
  c.entries[0] = listed(source, name);
  c.count = 1;
  char status[kStatusTextSize];
  return pasteClipboard(status, dest, mode) == 0;
}

// Empties a destination folder and writes back every dirty page, so that no
// run pays for the writes of the one before.
void clean(const std::string& hostPath) {
  // Errors are ignored: a missing folder is simply made.
  std::error_code ec;
  fs::remove_all(hostPath, ec);
  fs::create_directories(hostPath, ec);
  ::sync();
}

int cp(const std::string& args) { return std::system(("cp " + args).c_str()); }

void BM_PasteBigFileUsbToUsb(benchmark::State& state) {
  makeBigFile();
  for (auto _ : state) {
    // Cleaning the destination is paused out of the timing, so only the paste itself is measured.
    state.PauseTiming();
    clean(console().mass("BIGDST"));
    state.ResumeTiming();
    if (!pasteOne("mass:/BIG/", "ONE.BIN", "mass:/BIGDST/", 0)) state.SkipWithError("paste failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBigFile));
}
// Three passes on wall-clock time, since the cost is mostly file I/O.
BENCHMARK(BM_PasteBigFileUsbToUsb)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CpBigFile(benchmark::State& state) {
  makeBigFile();
  for (auto _ : state) {
    state.PauseTiming();
    clean(console().mass("BIGCP"));
    state.ResumeTiming();
    // cp receives the destination as a folder, so the copy keeps the name ONE.BIN.
    if (cp(console().mass("BIG/ONE.BIN") + " " + console().mass("BIGCP/")) != 0) state.SkipWithError("cp failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBigFile));
}
BENCHMARK(BM_CpBigFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PasteTreeUsbToUsb(benchmark::State& state) {
  makeTree();
  for (auto _ : state) {
    state.PauseTiming();
    clean(console().mass("TREE/DST"));
    state.ResumeTiming();
    // The SRC folder itself is pasted, so the destination gains SRC with all 100 subfolders.
    if (!pasteOne("mass:/TREE/", "SRC", "mass:/TREE/DST/", 0)) state.SkipWithError("paste failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kTreeFolders * kTreeFiles * kTreeFileSize);
  state.counters["files"] = kTreeFolders * kTreeFiles;
}
BENCHMARK(BM_PasteTreeUsbToUsb)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CpTree(benchmark::State& state) {
  makeTree();
  for (auto _ : state) {
    state.PauseTiming();
    clean(console().mass("TREE/CP"));
    state.ResumeTiming();
    // cp -r into the existing CP folder copies SRC below it, as the paste does.
    if (cp("-r " + console().mass("TREE/SRC") + " " + console().mass("TREE/CP/")) != 0) state.SkipWithError("cp failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kTreeFolders * kTreeFiles * kTreeFileSize);
}
BENCHMARK(BM_CpTree)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A save of 30 files (3 000 to 9 000 bytes) on card 0.
void makeSave() {
  static bool made = false;
  if (made) return;
  // Calling console() first makes sure the card drivers are loaded before mc0: is used.
  console();
  fioMkdir("mc0:/BENCHSAVE");
  for (int i = 0; i < 30; ++i) {
    const std::string path = "mc0:/BENCHSAVE/FILE" + std::to_string(i) + ".DAT";
    // File i holds 3000 + 200 * i copies of one letter: 3000 bytes for i = 0 and 8800 for i = 29.
    std::string data(size_t(3000 + 200 * i), char('a' + i % 26));
    // Results of open, write and close are not checked.
    const int fd = fioOpen(path.c_str(), FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
    fioWrite(fd, data.data(), int(data.size()));
    fioClose(fd);
  }
  made = true;
}

void BM_PsuExport30Files(benchmark::State& state) {
  makeSave();
  for (auto _ : state) {
    state.PauseTiming();
    clean(console().mass("PSU"));
    state.ResumeTiming();
    if (!pasteOne("mc0:/", "BENCHSAVE", "mass:/PSU/", 3)) state.SkipWithError("export failed");
  }
}
BENCHMARK(BM_PsuExport30Files)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PsuImport30Files(benchmark::State& state) {
  makeSave();
  clean(console().mass("PSU"));
  // The export runs once, outside timing, to produce BENCHSAVE.psu, which is the source for the
  // import.
  pasteOne("mc0:/", "BENCHSAVE", "mass:/PSU/", 3);
  for (auto _ : state) {
    state.PauseTiming();
    // Any save left by the previous import is deleted from mc1: outside timing, so every timed
    // import writes a new save.
    DirEntry old = listed("mc1:/", "BENCHSAVE");
    if (old.name[0]) deleteEntry("mc1:/", old);
    state.ResumeTiming();
    if (!pasteOne("mass:/PSU/", "BENCHSAVE.psu", "mc1:/", 4)) state.SkipWithError("import failed");
  }
}
BENCHMARK(BM_PsuImport30Files)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
