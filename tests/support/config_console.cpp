/*
 * Owns a temporary folder holding a console root. The root is opened at construction, and the
 * whole folder is removed at destruction. ok() reports whether root_ was set. The host helpers
 * build paths under root_, while the free functions go through the console's fio calls.
 */
#include "support/config_console.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/fileio.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"
#include "support/temp_dirs.h"

namespace fsys = std::filesystem;

ConfigConsole::ConfigConsole() {
  top_ = testTempDir("config");
  // With no folder, root_ stays empty and ok() is false.
  if (top_.empty()) return;
  std::string error;
  // If opening fails, top_ is still removed by the destructor.
  if (!hostOpenConsoleRoot(top_ + "/console", &error)) return;
  root_ = hostConsoleRoot();
  // The card drivers, as start-up loads them.
  for (const char* module : {"rom0:MCMAN", "rom0:MCSERV"}) iopLoadModule(module, 0, nullptr);
}

ConfigConsole::~ConfigConsole() {
  std::error_code ec;
  if (!top_.empty()) fsys::remove_all(top_, ec);
}

void ConfigConsole::writeHost(const std::string& relative, const std::string& bytes) const {
  fsys::path path = fsys::path(root_) / relative;
  // Parent folders are made first, since relative may name nested ones.
  fsys::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ConfigConsole::readHost(const std::string& relative) const {
  std::ifstream in(fsys::path(root_) / relative, std::ios::binary);
  // A missing file reads as "", the same as an empty one.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ConfigConsole::hostExists(const std::string& relative) const {
  return fsys::exists(fsys::path(root_) / relative);
}

bool writeConsoleFile(const char* path, const std::string& bytes) {
  int fd = fioOpen(path, FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC);
  if (fd < 0) return false;
  int n = fioWrite(fd, bytes.data(), int(bytes.size()));
  fioClose(fd);
  // A short write counts as failure, and the file is closed either way.
  return n == int(bytes.size());
}

std::string readConsoleFile(const char* path) {
  int fd = fioOpen(path, FIO_O_RDONLY);
  // A file that cannot be opened reads as empty.
  if (fd < 0) return std::string();
  std::string bytes;
  char chunk[4096];
  // Reads 4096-byte chunks until fioRead returns 0 or less. An error partway returns what was read
  // so far.
  for (int n; (n = fioRead(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, size_t(n));
  fioClose(fd);
  return bytes;
}
