// Module files named in the settings, run in place of the built-in images.
#include <cstdint>

#include "core/hooks.h"
#include "core/modules.h"
#include "platform/clock.h"
#include "platform/iop.h"

int loadModuleFileOrImage(const char* path, std::span<const uint8_t> image) {
  std::vector<uint8_t> file;
  if (path && *path && coreHooks.readFile) file = coreHooks.readFile(path);
  int fileResult = 0;
  if (!file.empty()) fileResult = iopRunModuleImage(file, 0, nullptr, nullptr);
  int builtInResult = 0;
  if ((file.empty() || fileResult < 0) && !image.empty()) builtInResult = iopRunModuleImage(image, 0, nullptr, nullptr);
  // A file that failed to run counts only when no built-in image took over,
  // so the caller knows which driver is in use.
  if (fileResult >= 0 && !file.empty()) return 2;
  if (builtInResult != 0) return 1;
  return fileResult != 0 ? 2 : 0;
}

void busyDelay(int units) {
  if (units > 0) platformWaitMicros(static_cast<uint64_t>(units) * 100000);
}
