// Discs for tests: ISO 9660 images made by the standard tool from a folder of
// files, and sectors written into them.
#pragma once
#include <map>
#include <string>

// A new empty folder in the system's temporary folder, removed when the test ends.
std::string launchTempDir(const char* tag);

// Writes each file (path relative to `folder`, "/" separated) with its text.
void writeTree(const std::string& folder, const std::map<std::string, std::string>& files);

// Builds an ISO 9660 image of the files at `isoPath` (genisoimage, else
// xorriso). False when no tool could make it.
bool makeIso(const std::string& isoPath, const std::map<std::string, std::string>& files);

// Overwrites bytes at sector * 2048 + offset in an image.
bool patchSector(const std::string& isoPath, unsigned sector, unsigned offset, const std::string& bytes);
