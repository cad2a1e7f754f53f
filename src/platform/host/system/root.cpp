// Opening the console root: its folders, its default media and its drivers.
#include "platform/host/system/root.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host/input/pad_keys.h"
#include "platform/host/system/host_state.h"
#include "platform/host/system/media_files.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/rom.h"
#include "platform/host/system/setup.h"
#include "platform/iop.h"

namespace {

// ROM modules that are always there, whether or not a host driver stands behind them.
constexpr const char* kRomModules[] = {"SIO2MAN", "PADMAN", "MCMAN", "MCSERV", "ADDDRV", "XSIO2MAN",
                                       "XPADMAN", "XMCMAN", "XMCSERV", "IOMANX", "FILEXIO", "CDVDMAN",
                                       "CDVDFSV", "PS1DRV", "EROMDRV"};

bool makeFolder(const std::string& path, std::string* error) {
  // Mode 0755. An existing entry at the path counts as success whether or not it is a folder.
  if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
  *error = "cannot create " + path + ": " + std::strerror(errno);
  return false;
}

// Creates every missing folder of path, like mkdir -p.
bool makeFolders(const std::string& path, std::string* error) {
  // Makes each prefix that ends before a '/' and then the whole path: "/a/b" makes "/a" then
  // "/a/b". Starting at 1 skips the empty prefix of an absolute path.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos == path.size() || path[pos] == '/') {
      if (!makeFolder(path.substr(0, pos), error)) return false;
    }
  }
  return true;
}

bool writeNewFile(const std::string& path, const char* text, std::string* error) {
  // With O_EXCL an existing file is left untouched and counts as success, so defaults never
  // overwrite a file.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return true;
    *error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  size_t len = std::strlen(text);
  // A short write is reported as failure; the partial file stays.
  bool ok = ::write(fd, text, len) == static_cast<ssize_t>(len);
  ::close(fd);
  if (!ok) *error = "cannot write " + path;
  return ok;
}

bool emptyFolder(const std::string& path) {
  DIR* d = ::opendir(path.c_str());
  // A folder that cannot be opened counts as not empty.
  if (!d) return false;
  bool empty = true;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  ::closedir(d);
  return empty;
}

void registerRomDrivers() {
  // Each listed ROM module starts resident with result 0 and does nothing. "ROM" installs rom0:
  // over the root open at the time it is started.
  for (const char* name : kRomModules) registerDriver(name, [](const char*, int) { return 0; });
  registerDriver("ROM", [](const char*, int) {
    hostInstallRom(hostConsoleRoot());
    return 0;
  });
}

}  // namespace

bool hostOpenConsoleRoot(const std::string& dir, std::string* error) {
  ConsoleRootState& root = hostState().root;
  std::string trimmed = dir;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  struct stat st;
  const bool missing = ::stat(trimmed.c_str(), &st) != 0;
  if (!missing && !S_ISDIR(st.st_mode)) {
    *error = "the console root " + trimmed + " is not a folder";
    return false;
  }
  // An empty folder made for the console is filled like a missing one.
  root.isNew = missing || emptyFolder(trimmed);
  // Runs for an existing root too; folders already there pass.
  if (!makeFolders(trimmed, error)) return false;
  char* real = ::realpath(trimmed.c_str(), nullptr);
  // If realpath fails, the trimmed path is kept as given.
  root.dir = real ? real : trimmed;
  std::free(real);
  // The defaults are written only for a new root. A failing step stops the open with the message
  // that step set.
  if (root.isNew) {
    if (!makeFolder(root.dir + "/rom0", error) || !writeNewFile(root.dir + "/rom0/ROMVER", "0220AC20060905", error) ||
        !makeFolder(root.dir + "/mass", error) || !makeFolder(root.dir + "/host", error))
      return false;
  }
  // Every driver and hook registers before the closing iopReset. Cards and hard disk get isNew so
  // they create their media only for a new root.
  registerRomDrivers();
  hostSetupPads();
  hostLoadPadKeys(root.dir);
  hostSetupCards(root.dir, root.isNew);
  hostSetupUsb(root.dir);
  hostSetupNetHost(root.dir);
  hostSetupHdd(root.dir, root.isNew);
  hostSetupDisc(root.dir);
  hostSetupMedia();
  iopReset();
  return true;
}

const std::string& hostConsoleRoot() { return hostState().root.dir; }

bool hostConsoleRootIsNew() { return hostState().root.isNew; }
