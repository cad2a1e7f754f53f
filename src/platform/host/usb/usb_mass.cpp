// "mass:" / "mass0:".."mass9:": USB mass-storage units, the folders mass/,
// mass1/ ... mass9/ of the console root. A unit answers only while its
// folder exists (a stick plugged in).
#include <sys/stat.h>

#include <map>

#include "platform/host/fileio/folder_fs.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/setup.h"

namespace {

constexpr int kUnits = 10;

class MassDevice : public Device {
 public:
  explicit MassDevice(std::string root) : root_(std::move(root)) {}

  int open(int u, const char* p, int flags, int mode, std::unique_ptr<DeviceFile>* out) override {
    auto fs = unit(u);
    return fs ? fs->open(p, flags, mode, out) : FIO_ENODEV;
  }
  int dopen(int u, const char* p, std::unique_ptr<DeviceFile>* out) override {
    auto fs = unit(u);
    return fs ? fs->dopen(p, out) : FIO_ENODEV;
  }
  int getstat(int u, const char* p, IoStat* st) override {
    auto fs = unit(u);
    return fs ? fs->getstat(p, st) : FIO_ENODEV;
  }
  int chstat(int u, const char* p, const IoStat* st, unsigned mask) override {
    auto fs = unit(u);
    return fs ? fs->chstat(p, st, mask) : FIO_ENODEV;
  }
  int mkdir(int u, const char* p, int) override {
    auto fs = unit(u);
    return fs ? fs->mkdir(p) : FIO_ENODEV;
  }
  int rmdir(int u, const char* p) override {
    auto fs = unit(u);
    return fs ? fs->rmdir(p) : FIO_ENODEV;
  }
  int remove(int u, const char* p) override {
    auto fs = unit(u);
    return fs ? fs->remove(p) : FIO_ENODEV;
  }
  int rename(int u, const char* a, const char* b) override {
    auto fs = unit(u);
    return fs ? fs->rename(a, b) : FIO_ENODEV;
  }
  int devctl(int u, const char*, int, void*, unsigned, void*, unsigned) override {
    return unit(u) ? FIO_EINVAL : FIO_ENODEV;
  }

 private:
  std::shared_ptr<FolderFs> unit(int u) {
    if (u < 0 || u >= kUnits) return nullptr;
    std::string folder = root_ + (u == 0 ? "/mass" : "/mass" + std::to_string(u));
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    auto& fs = units_[u];
    if (!fs) {
      FolderFsOptions options;
      options.renameControl = 0;  // the descriptor control that renames the open entry
      options.rules.forbidden = "\\:*?\"<>|";  // what a FAT name cannot hold
      fs = std::make_shared<FolderFs>(folder, options);
    }
    return fs;
  }
  std::string root_;
  std::map<int, std::shared_ptr<FolderFs>> units_;
};

}  // namespace

void hostSetupUsb(const std::string& root) {
  registerDriver("USBD", [](const char*, int) { return 0; });
  registerDriver("USBHDFSD", [root](const char*, int) {
    registerDevice("mass", std::make_shared<MassDevice>(root));
    return 0;
  });
}
