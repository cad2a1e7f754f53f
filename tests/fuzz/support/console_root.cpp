/*
 * Makes one temporary folder per process on first use and removes it at exit through an atexit
 * handler. It also opens a console root once in that folder's "console" subfolder. Both paths stay
 * in static strings, so later calls return the same ones, and any failure aborts.
 */
#include "support/console_root.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/host/system/root.h"

namespace fuzz {
namespace {

std::string made;

void removeMade() {
  std::error_code ignored;
  if (!made.empty()) std::filesystem::remove_all(made, ignored);
}

}  // namespace

const std::string& scratchFolder() {
  if (made.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varrow-fuzz-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the folder's real path.
    if (!mkdtemp(pattern.data())) {
      std::perror("varrow fuzz: mkdtemp");
      std::abort();
    }
    made = pattern;
    std::atexit(removeMade);
  }
  return made;
}

const std::string& consoleRoot() {
  static std::string root;
  if (root.empty()) {
    root = scratchFolder() + "/console";
    std::string error;
    if (!hostOpenConsoleRoot(root, &error)) {
      std::fprintf(stderr, "varrow fuzz: %s\n", error.c_str());
      std::abort();
    }
  }
  return root;
}

}  // namespace fuzz
