// A small in-memory device for configuration tests: files and folders held in
// a map, registered under a device name of the test's choosing.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

struct MemFs {
  std::map<std::string, std::string> files;  // "unit:/path" -> bytes
  std::set<std::string> folders;             // "unit:/path" without a trailing "/"
  int shortWriteBy = 0;                      // writes lose this many bytes

  // Registers the device under name (for example "tst" or "mc"), replacing
  // any device of that name; unregistered again by the destructor.
  explicit MemFs(const std::string& name);
  ~MemFs();

  void put(int unit, const std::string& path, const std::string& bytes);
  void mkdir(int unit, const std::string& path);
  bool has(int unit, const std::string& path) const;
  std::string get(int unit, const std::string& path) const;

  std::string name;
};
