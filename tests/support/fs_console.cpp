/*
 * Builds throwaway console roots for the file-layer tests and writes host files into them.
 * openTempConsole makes a temporary folder, can copy a card image in, then opens the root. It
 * clears the module flags and the USB origin so drivers load again, installs the default language
 * and starts the two memory-card drivers through runDriverImage. The other helpers create, copy
 * and date files on the host side.
 */
#include "support/fs_console.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <utime.h>

#include "config/config_file.h"
#include "core/core_state.h"
#include "core/language.h"
#include "core/modules.h"
#include "core/settings.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/root.h"
#include "platform/iop.h"
#include "support/temp_dirs.h"

int runDriverImage(const char* driverName) {
  const std::string image = moduleImageFor(driverName);
  return iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr);
}

std::string openTempConsole(const std::string& cardImage) {
  const std::string dir = testTempDir("fs");
  // A missing temporary folder throws, while an unreadable card image returns an empty string, so
  // a setup failure and a bad fixture look different to the caller.
  if (dir.empty()) throw std::runtime_error("no temporary folder");
  const std::string root = dir + "/console";
  if (!cardImage.empty() && !copyHostFile(cardImage, root + "/mc0.ps2")) return "";
  std::string error;
  if (!hostOpenConsoleRoot(root, &error)) throw std::runtime_error(error);
  // The reopened root reset the IOP: every driver group loads again on first need.
  coreState().moduleFlags = {};
  coreState().usbMassOrigin = 0;
  installDefaultLanguage();
  // The return codes of both driver runs are ignored here.
  runDriverImage("MCMAN");
  runDriverImage("MCSERV");
  return hostConsoleRoot();
}

void writeHostFile(const std::string& path, const std::string& data) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

bool copyHostFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(to).parent_path(), ec);
  // copy_file reports failure through ec instead of throwing, so a missing source gives false; a
  // failed folder creation also ends up as a false return from the copy.
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
}

void setHostTime(const std::string& path, long seconds) {
  struct utimbuf times = {seconds, seconds};
  utime(path.c_str(), &times);
}
