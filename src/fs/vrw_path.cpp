// The launch-directory device "VRW:/": a file wherever the configuration lives.
#include "fs/vrw_path.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/core_state.h"
#include "core/globals.h"
#include "core/modules.h"
#include "core/text_value.h"
#include "fs/partitions.h"
#include "platform/fileio.h"

bool fileExists(const char* path) {
  int fd = fioOpen(path, FIO_O_RDONLY);
  if (fd < 0) return false;
  fioClose(fd);
  return true;
}

namespace {

constexpr size_t kPath = kPathSize;
constexpr int kHddStatus = 0x4807;  // 0 ready, 1 unformatted, 2 locked, 3 no drive

bool startsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Whether a hard disk answers at all: without one nothing is mounted.
bool diskAnswers() {
  int status = fioDevctl("hdd0:", kHddStatus, nullptr, 0, nullptr, 0);
  // A negative status or status 3 means no drive. An unformatted or locked disk still counts as
  // answering, and mountSysconf then decides.
  return status >= 0 && status != 3;
}

bool tryCandidate(char* out, const char* candidate) {
  if (!fileExists(candidate)) return false;
  formatText(out, kPath, "%s", candidate);
  return true;
}

int resolveVrw(char* out, const char* in, bool loadDisk) {
  char copy[kPath];
  formatText(copy, sizeof copy, "%s", in);  // out may be in itself
  if (!startsWith(copy, "VRW:/")) {
    formatText(out, kPath, "%s", copy);
    return -1;
  }
  // rest is the part after "VRW:/"; it is appended to each candidate prefix in turn.
  const char* rest = copy + 5;
  char candidate[kPath];

  formatText(candidate, sizeof candidate, "%s%s", coreState().PathfoldDir, rest);
  if (tryCandidate(out, candidate)) return 1;

  // Only resolveVrwPath loads the drivers; in either case the hddSet flag decides whether the disk
  // is tried at all.
  if (loadDisk) loadHddModules();
  if (coreState().moduleFlags.hddSet && diskAnswers() && mountSysconf()) {
    formatText(candidate, sizeof candidate, "pfs0:/FMCB/%s", rest);
    if (tryCandidate(out, candidate)) return 1;
  }

  // For example, a configuration directory on "mc1:" tries card 1 before card 0; any other
  // directory starts with card 0.
  int first = startsWith(coreState().PathfoldDir, "mc1") ? 1 : 0;
  for (int card : {first, 1 - first}) {
    formatText(candidate, sizeof candidate, "mc%d:/SYS-CONF/%s", card, rest);
    if (tryCandidate(out, candidate)) return 1;
  }
  // On a miss, out receives the input again and the result is 0, so out always holds a usable path
  // string.
  formatText(out, kPath, "%s", copy);
  return 0;
}

}  // namespace

int resolveVrwPath(char* out, const char* in) { return resolveVrw(out, in, true); }

int resolveVrwPathLoaded(char* out, const char* in) { return resolveVrw(out, in, false); }
