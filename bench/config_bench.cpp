// Reading and writing the main configuration file with every path full.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "config/cnf_reader.h"
#include "config/config_file.h"
#include "core/core_state.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/host/fileio/device.h"

namespace {

// One folder of files in memory, enough for the configuration file.
struct BenchFs : Device {
  // Keys are the paths the device is opened with, and values are the contents; open files hold
  // pointers into these strings, which std::map keeps stable as entries are added.
  std::map<std::string, std::string> files;
  struct File : DeviceFile {
    std::string* data;
    // pos is used only by read and lseek; write ignores it and always appends.
    int64_t pos = 0;
    explicit File(std::string* d) : data(d) {}
    int read(void* buf, int n) override {
      // The read is clamped to the bytes left after pos: with 100 bytes stored, pos 90 and n 64,
      // take is 10.
      int take = int(std::min<int64_t>(n, int64_t(data->size()) - pos));
      std::memcpy(buf, data->data() + pos, size_t(take));
      pos += take;
      return take;
    }
    int write(const void* buf, int n) override {
      data->append(static_cast<const char*>(buf), size_t(n));
      return n;
    }
    int64_t lseek(int64_t offset, int whence) override {
      // The base is the size for FIO_SEEK_END, the current pos for FIO_SEEK_CUR, and 0 otherwise;
      // for example END with offset -4 on 100 bytes gives 96.
      pos = (whence == FIO_SEEK_END ? int64_t(data->size()) : whence == FIO_SEEK_CUR ? pos : 0) + offset;
      return pos;
    }
  };
  int open(int, const char* path, int flags, int, std::unique_ptr<DeviceFile>* out) override {
    // A missing path fails unless FIO_O_CREAT is set; with it, operator[] adds an empty entry.
    if (!(flags & FIO_O_CREAT) && !files.count(path)) return FIO_ENOENT;
    std::string& data = files[path];
    // Truncation empties the stored string, so appends from write start at byte 0.
    if (flags & FIO_O_TRUNC) data.clear();
    *out = std::make_unique<File>(&data);
    return 0;
  }
};

// Registers the in-memory device as "bench", points the configuration folder at it, and fills all
// but the last byte of every launch path, launch title and path pad, so the saved file is as long
// as these buffers allow.
std::shared_ptr<BenchFs> fullConfiguration() {
  auto fs = std::make_shared<BenchFs>();
  registerDevice("bench", fs);
  std::strcpy(coreState().PathfoldDir, "bench:/");
  resetSettings();
  for (int slot = 0; slot < kLaunchSlotCount; ++slot) {
    std::memset(settings().LK_Path[slot], 'p', kSettingsPathSize - 1);
    std::memset(settings().LK_Title[slot], 't', kLaunchTitleSize - 1);
    settings().LK_Flag[slot] = 1;
  }
  for (int n = 0; n < kPathPadCount; ++n) std::memset(coreState().PathPad[n], 'q', kSettingsPathSize - 1);
  char message[kSettingsPathSize];
  // This first save creates the file that the load and walk benchmarks need; they look it up under
  // the key "/PATHFOLD.CNF".
  saveConfig(message, "PATHFOLD.CNF");
  return fs;
}

void BM_SaveConfig(benchmark::State& state) {
  auto fs = fullConfiguration();
  char message[kSettingsPathSize];
  for (auto _ : state) benchmark::DoNotOptimize(saveConfig(message, "PATHFOLD.CNF"));
  // Each pass counts as the whole saved file in bytes.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs->files["/PATHFOLD.CNF"].size()));
}
BENCHMARK(BM_SaveConfig);

void BM_LoadConfig(benchmark::State& state) {
  auto fs = fullConfiguration();
  char message[kSettingsPathSize];
  for (auto _ : state) benchmark::DoNotOptimize(loadConfig(message, "PATHFOLD.CNF"));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs->files["/PATHFOLD.CNF"].size()));
}
BENCHMARK(BM_LoadConfig);

void BM_WalkPairs(benchmark::State& state) {
  auto fs = fullConfiguration();
  // A copy of the saved text, taken once, outside timing.
  const std::string text = fs->files["/PATHFOLD.CNF"];
  std::string buffer;
  for (auto _ : state) {
    // The text is copied back each pass because nextCnfPair is handed writable memory and a moving
    // cursor, so every walk starts from the same bytes.
    buffer = text;
    char* cursor = buffer.data();
    char *key, *value;
    int pairs = 0;
    while (nextCnfPair(&cursor, &key, &value)) ++pairs;
    benchmark::DoNotOptimize(pairs);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_WalkPairs);

}  // namespace
