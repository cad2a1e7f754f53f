// Opening the disc in the drive and the path rules shared by images and folders.
#include "platform/host/disc/medium.h"

#include <sys/stat.h>

#include "platform/host/disc/formats.h"

bool splitDiscPath(const std::string& path, std::vector<std::string>* names) {
  names->clear();
  std::string name;
  auto flush = [&]() -> bool {
    // A version suffix (";1") ends the name.
    size_t semi = name.find(';');
    if (semi != std::string::npos) name.erase(semi);
    if (name == "..") return false;
    if (!name.empty() && name != ".") names->push_back(name);
    name.clear();
    return true;
  };
  for (char c : path) {
    if (c == '/' || c == '\\') {
      if (!flush()) return false;
    } else {
      name.push_back(c);
    }
  }
  return flush();
}

std::shared_ptr<DiscMedium> openDiscMedium(const std::string& hostPath) {
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0) return nullptr;
  if (S_ISDIR(st.st_mode)) return openFolderDisc(hostPath);
  if (S_ISREG(st.st_mode)) return openIsoDisc(hostPath);
  return nullptr;
}
