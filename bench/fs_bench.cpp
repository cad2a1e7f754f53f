// Listing speed: a USB folder at the lister's limit of 2046 entries sorted by
// name, and the full memory card (the real card image when the shared
// fixtures are there, and a card folder filled to the limit).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/file_ops.h"
#include "fs/fs_state.h"
#include "fs/listing.h"
#include "platform/fileio.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"

namespace {

// The result of running the image is not checked.
void runDriverImage(const char* name) {
  const std::string image = moduleImageFor(name);
  iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr);
}

// Opens a console root (a new one unless `root` is given) as start-up leaves it.
std::string openConsole(std::string root = "") {
  // Without a root, a new temporary folder is made and its "console" subfolder is used.
  if (root.empty()) {
    char pattern[] = "/tmp/varrow-fsbench-XXXXXX";
    root = std::string(mkdtemp(pattern)) + "/console";
  }
  std::string error;
  if (!hostOpenConsoleRoot(root, &error)) std::fprintf(stderr, "%s\n", error.c_str());
  // Module flags, language and settings are reset, and the card drivers are run, before the root's
  // host path is returned.
  coreState().moduleFlags = {};
  installDefaultLanguage();
  resetSettings();
  runDriverImage("MCMAN");
  runDriverImage("MCSERV");
  return hostConsoleRoot();
}

void writeHostFile(const std::string& path, const std::string& data) {
  // Missing parent folders are created first, so any depth of path works.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << data;
}

// One buffer of kMaxListing entries is shared by every listing benchmark.
std::vector<DirEntry> entries(kMaxListing);

// Names in a scrambled order, so the sort has work to do.
std::string scrambledName(int i) {
  char name[32];
  // 7919 shares no factor with 2046, so i from 0 to 2045 gives every number 0 to 2045 exactly
  // once: i = 1 gives FILE_1781.DAT, and i = 5 gives FILE_0721.ELF.
  std::snprintf(name, sizeof name, "FILE_%04d.%s", (i * 7919) % 2046, i % 5 == 0 ? "ELF" : "DAT");
  return name;
}

void BM_ListUsbFolderByName(benchmark::State& state) {
  const std::string root = openConsole();
  // The file sizes run from 0 to 96 bytes (i % 97).
  for (int i = 0; i < 2046; i++)
    writeHostFile(root + "/mass/BIG/" + scrambledName(i), std::string(static_cast<size_t>(i % 97), 'x'));
  // The USB driver is loaded after the files are written on the host.
  loadUsbMass();
  fsState().ShowMode = 1;
  fsState().SortMode = 1;
  int count = 0;
  for (auto _ : state) {
    count = buildListing("mass:/BIG/", "*", entries.data(), 0);
    benchmark::DoNotOptimize(count);
  }
  state.counters["entries"] = count;
  // The check runs after timing: 2046 files plus one more entry are expected.
  if (count != 2047) state.SkipWithError("the folder did not list completely");
}
BENCHMARK(BM_ListUsbFolderByName)->Unit(benchmark::kMillisecond);

void BM_ListRealCardWithTitles(benchmark::State& state) {
  char pattern[] = "/tmp/varrow-fsbench-XXXXXX";
  const std::string root = std::string(mkdtemp(pattern)) + "/console";
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  // The card image must be in the root before openConsole runs the card drivers; without the
  // fixture, the benchmark is skipped before any timing.
  if (!std::filesystem::copy_file(VARROW_SHARED_DIR "/fixtures/mc01.ps2", root + "/mc0.ps2", ec)) {
    state.SkipWithError("../shared/fixtures absent: mc01.ps2");
    return;
  }
  openConsole(root);
  fsState().ShowMode = 2;
  fsState().SortMode = 2;
  int count = 0;
  for (auto _ : state) {
    count = buildListing("mc0:/", "*", entries.data(), 0);
    benchmark::DoNotOptimize(count);
  }
  state.counters["entries"] = count;
}
BENCHMARK(BM_ListRealCardWithTitles)->Unit(benchmark::kMillisecond);

void BM_ListFullCardFolder(benchmark::State& state) {
  openConsole();
  fioMkdir("mc0:/FULL", kDefaultFileMode);
  int made = 0;
  // Files are created through the card drivers until one open fails; made counts the files that
  // were created.
  for (int i = 0; i < 2044; i++) {
    char path[64];
    std::snprintf(path, sizeof path, "mc0:/FULL/%s", scrambledName(i).c_str());
    const int fd = fioOpen(path, kOpenWriteTruncate, kDefaultFileMode);
    if (fd < 0) break;
    fioClose(fd);
    made++;
  }
  fsState().ShowMode = 1;
  fsState().SortMode = 1;
  int count = 0;
  for (auto _ : state) {
    count = buildListing("mc0:/FULL/", "*", entries.data(), 0);
    benchmark::DoNotOptimize(count);
  }
  state.counters["entries"] = count;
  // A skip is reported only when not one file could be created on mc0:, after the loop has run.
  if (made == 0) state.SkipWithError("no card in mc0:");
}
BENCHMARK(BM_ListFullCardFolder)->Unit(benchmark::kMillisecond);

}  // namespace
