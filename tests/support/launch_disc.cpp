/*
 * Builds ISO test images. writeTree lays out files under a folder, making each parent folder
 * first. makeIso turns a temporary tree into an image with an external tool, and patchSector
 * overwrites bytes at an offset inside a 2048-byte sector.
 */
#include "support/launch_disc.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "support/temp_dirs.h"

std::string launchTempDir(const char* tag) {
  return testTempDir(tag);
}

void writeTree(const std::string& folder, const std::map<std::string, std::string>& files) {
  mkdir(folder.c_str(), 0755);
  for (const auto& [path, text] : files) {
    std::string full = folder + "/" + path;
    // Each "/" after the folder prefix marks a parent to create: for "a/b/c.txt" it makes folder/a
    // and then folder/a/b. mkdir results are ignored, so folders that already exist are fine.
    for (size_t pos = folder.size() + 1; (pos = full.find('/', pos)) != std::string::npos; ++pos) {
      mkdir(full.substr(0, pos).c_str(), 0755);
    }
    std::ofstream(full, std::ios::binary) << text;
  }
}

bool makeIso(const std::string& isoPath, const std::map<std::string, std::string>& files) {
  std::string tree = launchTempDir("isotree");
  writeTree(tree, files);
  std::string quiet = " >/dev/null 2>&1";
  std::string cmd = "genisoimage -quiet -o '" + isoPath + "' '" + tree + "'" + quiet;
  // xorriso is tried only when genisoimage fails or is not installed; a nonzero status from either
  // tool counts as failure.
  if (std::system(cmd.c_str()) != 0) {
    cmd = "xorriso -as mkisofs -quiet -o '" + isoPath + "' '" + tree + "'" + quiet;
    if (std::system(cmd.c_str()) != 0) return false;
  }
  std::system(("rm -rf '" + tree + "'").c_str());
  return true;
}

bool patchSector(const std::string& isoPath, unsigned sector, unsigned offset, const std::string& bytes) {
  std::fstream f(isoPath, std::ios::in | std::ios::out | std::ios::binary);
  if (!f) return false;
  // Sector 16 with offset 1 writes at byte 32769.
  f.seekp(static_cast<std::streamoff>(sector) * 2048 + offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Returns false when the open, the seek or the write failed.
  return static_cast<bool>(f);
}
