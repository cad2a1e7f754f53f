// Classifying the start path.
#include "core/start_path.h"

#include <cstring>

#include "core/core_state.h"
#include "core/globals.h"

namespace {

// Compares only the first strlen(prefix) bytes, so "mass0:\X" matches both "mass" and "mass0:\\",
// and an empty prefix matches any text.
bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

void copyPath(char* dst, const std::string& src) {
  // Cuts the source to kPathSize - 1 bytes, and the next line always terminates the field, even
  // when the source was longer.
  std::strncpy(dst, src.c_str(), kPathSize - 1);
  dst[kPathSize - 1] = '\0';
}

// "mass0:\APPS\X.ELF" becomes "mass:APPS/X.ELF".
std::string rewriteMass0(const std::string& text) {
  // Requires at least 7 bytes of text, which the caller ensures by first matching the 7-byte
  // prefix "mass0:\\"; substr(7) drops exactly that prefix.
  std::string out = "mass:" + text.substr(7);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// The folder part of a path: cut after its last "/", else backslash, else ":".
std::string folderOf(const std::string& path) {
  // '/' is tried before '\\' and ':', so "hdd0:__sysconf:pfs:/FMCB/" is cut after its final '/',
  // and "cdrom0:\X.ELF" after its '\\' to "cdrom0:\". A path with no separator is returned whole.
  for (char sep : {'/', '\\', ':'}) {
    size_t pos = path.rfind(sep);
    if (pos != std::string::npos) return path.substr(0, pos + 1);
  }
  return path;
}

}  // namespace

// All three fields are reset first, so a null argv0 leaves the device Unknown and both paths
// empty. A "rom" start is given a fixed hard-disk folder in place of its own path. The "host" test
// runs after boot_path is copied, so it changes only the device and keeps the path as given.
void classifyStartPath(const char* argv0) {
  coreState().bootDevice = BootDevice::Unknown;
  coreState().PathfoldDir[0] = '\0';
  coreState().boot_path[0] = '\0';
  if (!argv0) return;
  std::string text = argv0;
  if (startsWith(argv0, "mass")) {
    coreState().bootDevice = BootDevice::UsbMass;
    if (startsWith(argv0, "mass0:\\")) text = rewriteMass0(text);
  } else if (startsWith(argv0, "mc")) {
    coreState().bootDevice = BootDevice::MemoryCard;
  } else if (startsWith(argv0, "cd")) {
    coreState().bootDevice = BootDevice::Disc;
  } else if (startsWith(argv0, "hdd") || startsWith(argv0, "pfs")) {
    coreState().bootDevice = BootDevice::HardDisk;
  } else if (startsWith(argv0, "rom")) {
    coreState().bootDevice = BootDevice::HardDisk;
    text = "hdd0:__sysconf:pfs:/FMCB/";
  }
  copyPath(coreState().boot_path, text);
  if (startsWith(argv0, "host")) coreState().bootDevice = BootDevice::NetHost;
  copyPath(coreState().PathfoldDir, folderOf(text));
}

// Call after classifyStartPath. Example: boot_path "hdd0:PART:pfs:/DIR/FILE" gives after =
// "PART:pfs:/DIR/FILE" and partition "PART". When no ':' follows, find gives npos and the whole
// remainder becomes the partition name.
std::string hddBootPartition() {
  std::string boot = coreState().boot_path;
  std::string old = coreState().PathfoldDir;
  std::string after = boot.size() > 5 ? boot.substr(5) : std::string();
  std::string partition = after.substr(0, after.find(':'));
  // This must come before skip is computed, because skip is measured on the new boot_path.
  // Example: "hdd0:PART" is 9 bytes, so skip is 14, the length of "hdd0:PART:pfs:", and
  // "hdd0:PART:pfs:/DIR/" leaves rest "/DIR/".
  copyPath(coreState().boot_path, "hdd0:" + partition);
  // What follows "hdd0:PART:pfs:" in the old folder.
  size_t skip = 5 + std::strlen(coreState().boot_path);
  std::string rest = old.size() > skip ? old.substr(skip) : std::string();
  std::string folder = "pfs0:" + rest;
  // A folder that is empty or does not start with '/' falls back to the partition's root.
  if (rest.empty() || rest[0] != '/') folder = "pfs0:/";
  copyPath(coreState().PathfoldDir, folder);
  return partition;
}
