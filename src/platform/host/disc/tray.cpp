// The disc tray: the override from the harness or the console root's disc.
#include "platform/host/disc/tray.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/host/system/host_state.h"

namespace {

TrayState& tray() { return hostState().disc.tray; }

bool isFile(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Does not clear an override; a set override still wins over the root's disc.
void hostSetDiscRoot(const std::string& root) { tray().root = root; }

void hostSetDiscOverride(const std::string& pathOrNone) {
  if (pathOrNone.empty() || pathOrNone == "none" || pathOrNone[0] == '/') {
    tray().overridePath = pathOrNone;
    return;
  }
  char cwd[PATH_MAX];
  // A relative path is made absolute at set time, so a later change of directory does not move the
  // disc; if getcwd fails it stays relative.
  tray().overridePath = getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + pathOrNone : pathOrNone;
}

std::string hostDiscOverride() { return tray().overridePath; }

std::string hostCurrentDiscPath() {
  const TrayState& t = tray();
  if (t.overridePath == "none") return {};
  // A missing override path gives an empty drive, not a fall back to the root's disc.
  if (!t.overridePath.empty()) return isFile(t.overridePath) || isFolder(t.overridePath) ? t.overridePath : std::string();
  if (t.root.empty()) return {};
  // cdrom.iso is preferred over the cdrom folder.
  if (isFile(t.root + "/cdrom.iso")) return t.root + "/cdrom.iso";
  if (isFolder(t.root + "/cdrom")) return t.root + "/cdrom";
  return {};
}

std::string hostDiscTypePath(const std::string& discPath) {
  std::string p = discPath;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  size_t dot = p.rfind('.');
  // The extension is cut only when the dot lies in the last name and is not its first character:
  // "/r/cdrom.iso" gives "/r/cdrom.type", while "/a/.disc" gives "/a/.disc.type".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) p.erase(dot);
  return p + ".type";
}
