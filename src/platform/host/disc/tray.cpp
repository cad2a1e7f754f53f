// The disc tray: the override from the harness or the console root's disc.
#include "platform/host/disc/tray.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

std::string discRoot;
std::string overridePath;  // "" none set, "none" empty drive, else a host path

bool isFile(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void hostSetDiscRoot(const std::string& root) { discRoot = root; }

void hostSetDiscOverride(const std::string& pathOrNone) {
  if (pathOrNone.empty() || pathOrNone == "none" || pathOrNone[0] == '/') {
    overridePath = pathOrNone;
    return;
  }
  char cwd[PATH_MAX];
  overridePath = getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + pathOrNone : pathOrNone;
}

std::string hostDiscOverride() { return overridePath; }

std::string hostCurrentDiscPath() {
  if (overridePath == "none") return {};
  if (!overridePath.empty()) return isFile(overridePath) || isFolder(overridePath) ? overridePath : std::string();
  if (discRoot.empty()) return {};
  if (isFile(discRoot + "/cdrom.iso")) return discRoot + "/cdrom.iso";
  if (isFolder(discRoot + "/cdrom")) return discRoot + "/cdrom";
  return {};
}

std::string hostDiscTypePath(const std::string& discPath) {
  std::string p = discPath;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  size_t dot = p.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) p.erase(dot);
  return p + ".type";
}
