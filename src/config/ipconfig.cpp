// Reading and writing "IPCONFIG.DAT".
#include "config/ipconfig.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "config/locations.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/net_args.h"
#include "fs/safe_write.h"
#include "fs/vrw_path.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

namespace {

constexpr const char* kVrwName = "VRW:/IPCONFIG.DAT";
constexpr const char* kCardTarget = "mc0:/SYS-CONF/IPCONFIG.DAT";
constexpr int kPath = 1025;
// Reads at most 47 bytes into a 48-byte zeroed buffer, so the text always ends in a NUL.
constexpr int kReadMax = 47;

// The found file's path, or "" when there is none. Reading never loads the
// disk drivers (start-up shows nothing for this file); writing may.
void foundFile(char* out, bool loadDisk = true) {
  const int found = loadDisk ? resolveVrwPath(out, kVrwName) : resolveVrwPathLoaded(out, kVrwName);
  // Any result but 1 counts as not found, so callers test out[0].
  if (found != 1) out[0] = '\0';
}

// The old file's bytes from its first NUL to its end.
std::string keptTail(const char* path) {
  std::string tail;
  const int fd = fioOpen(path, FIO_O_RDONLY);
  if (fd < 0) return tail;
  const int size = fioLseek(fd, 0, FIO_SEEK_END);
  std::printf("size of existing file is %ibytes\n\r", size);
  if (size > 0 && fioLseek(fd, 0, FIO_SEEK_SET) == 0) {
    std::string all(size_t(size), '\0');
    if (fioRead(fd, all.data(), size) == size) {
      const size_t nul = all.find('\0');
      if (nul != std::string::npos) tail = all.substr(nul);
    }
  }
  fioClose(fd);
  return tail;
}

}  // namespace

void loadIpConfig() {
  char path[kPath];
  foundFile(path, false);
  if (path[0]) {
    const int fd = fioOpen(path, FIO_O_RDONLY);
    if (fd >= 0) {
      char buf[kReadMax + 1] = {};
      const int n = fioRead(fd, buf, kReadMax);
      fioClose(fd);
      takeIpAddresses(buf, n);
    }
  }
  // The argument block is rebuilt in every case, also when no file was found or read.
  rebuildNetArguments();
}

void ipConfigTarget(char* out) {
  foundFile(out);
  if (!out[0]) std::snprintf(out, kPath, "%s", kCardTarget);
}

int saveIpConfig(char* message, int size) {
  // The failure text is set first, so each early return leaves it in message.
  std::snprintf(message, size_t(size), "%s", lang(41));
  // All three addresses must be dotted quads, or nothing is written.
  for (const char* text : {coreState().ipAddress, coreState().ipNetmask, coreState().ipGateway})
    if (!isDottedQuad(text)) return -1;
  std::string text = std::string(coreState().ipAddress) + " " + coreState().ipNetmask + " " + coreState().ipGateway + "\n\r";
  char target[kPath];
  foundFile(target);
  if (target[0]) {
    text += keptTail(target);
  } else {
    std::snprintf(target, sizeof target, "%s", kCardTarget);
    int cmd = 0, result = 0;
    // With no file found, the folder is made on card 0 and the call is waited for; its result is
    // not checked, and the write below reports any failure.
    mcMkDir(0, 0, "SYS-CONF");
    mcSync(MC_WAIT, &cmd, &result);
  }
  if (writeTextFile(target, text.data(), int(text.size())) != 0) return -1;
  std::snprintf(message, size_t(size), "%s %s", lang(43), target);
  return 1;
}

