// A temporary console root for the configuration tests, removed afterwards,
// with host-side helpers for its media.
#pragma once
#include <string>

class ConfigConsole {
 public:
  // Creates and opens a new root (default media: formatted cards, a formatted
  // disk, empty USB and host folders), resets the file layer's state and loads
  // the card drivers.
  ConfigConsole();
  ~ConfigConsole();
  bool ok() const { return !root_.empty(); }
  const std::string& root() const { return root_; }

  // Host files inside the root (folders made as needed).
  void writeHost(const std::string& relative, const std::string& bytes) const;
  std::string readHost(const std::string& relative) const;
  bool hostExists(const std::string& relative) const;

 private:
  std::string top_;
  std::string root_;
};

// Whole files through the console's own file service.
bool writeConsoleFile(const char* path, const std::string& bytes);
std::string readConsoleFile(const char* path);
