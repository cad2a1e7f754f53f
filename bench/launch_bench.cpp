// The launcher polls the disc once a frame: what one poll costs with an ISO
// image and with a folder in the drive, and what an ELF check costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "config/config_file.h"
#include "core/disc.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "fs/elf_check.h"
#include "launch/dispatch.h"
#include "platform/host/system/root.h"

namespace {

// The lambda runs once, on first call: it makes a temporary console root, then installs the
// language, settings and base modules. Every benchmark here shares that root, and the result of
// opening it is not checked.
std::string benchRoot() {
  static std::string root = [] {
    char pattern[] = "/tmp/varrow-launch-bench-XXXXXX";
    std::string dir = mkdtemp(pattern);
    std::string error;
    hostOpenConsoleRoot(dir + "/console", &error);
    installDefaultLanguage();
    resetSettings();
    loadBaseModules();
    return dir + "/console";
  }();
  return root;
}

void BM_PollDiscIsoImage(benchmark::State& state) {
  std::string root = benchRoot();
  // Removes the disc folder so that only the image is present, writes a SYSTEM.CNF whose BOOT2
  // line names a backslash path, and builds cdrom.iso from the tree with genisoimage; any failure
  // of the shell command is ignored.
  std::system(("rm -rf '" + root + "/cdrom' && mkdir -p '" + root + "/tree' && printf 'BOOT2 = cdrom0:\\\\X.ELF;1\\n' > '" +
               root + "/tree/SYSTEM.CNF' && genisoimage -quiet -o '" + root + "/cdrom.iso' '" + root +
               "/tree' >/dev/null 2>&1")
                  .c_str());
  for (auto _ : state) benchmark::DoNotOptimize(pollDiscType());
}
BENCHMARK(BM_PollDiscIsoImage);

void BM_PollDiscFolder(benchmark::State& state) {
  std::string root = benchRoot();
  // The reverse of the ISO setup: the image is removed and the disc folder gets the same
  // SYSTEM.CNF, so each benchmark polls only its own kind of medium.
  std::system(("rm -f '" + root + "/cdrom.iso' && mkdir -p '" + root + "/cdrom' && printf 'BOOT2 = cdrom0:\\\\X.ELF;1\\n' > '" +
               root + "/cdrom/SYSTEM.CNF'")
                  .c_str());
  for (auto _ : state) benchmark::DoNotOptimize(pollDiscType());
}
BENCHMARK(BM_PollDiscFolder);

void BM_CheckElfOnCard(benchmark::State& state) {
  // benchRoot is called only for its one-time setup; the result is not used.
  std::string root = benchRoot();
  for (auto _ : state) benchmark::DoNotOptimize(checkElf("mc0:/BOOT/NONE.ELF"));
}
BENCHMARK(BM_CheckElfOnCard);

}  // namespace
