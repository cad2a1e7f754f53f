// "mass:" / "mass0:".."mass9:": USB mass-storage units, the folders mass/,
// mass1/ ... mass9/ of the console root. A unit answers only while its
// folder exists (a stick plugged in).
#include <map>

#include "platform/host/fileio/folder_device.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/setup.h"

namespace {

constexpr int kUnits = 10;

class MassDevice : public FolderDevice {
 public:
  explicit MassDevice(std::string root) : root_(std::move(root)) {}

  int devctl(int u, const char*, int, void*, unsigned, void*, unsigned) override {
    auto fs = folderOf(u);
    return fs && fs->present() == 0 ? FIO_EINVAL : FIO_ENODEV;
  }

 protected:
  // A unit answers only while its folder exists: its file system answers -19
  // to every request while the folder is missing (looked at once per request).
  std::shared_ptr<FolderFs> folderOf(int u) override {
    if (u < 0 || u >= kUnits) return nullptr;
    auto& fs = units_[u];
    if (!fs) {
      FolderFsOptions options;
      options.renameControl = 0;  // the descriptor control that renames the open entry
      options.rules.forbidden = "\\:*?\"<>|";  // what a FAT name cannot hold
      options.absentError = FIO_ENODEV;
      fs = std::make_shared<FolderFs>(root_ + (u == 0 ? "/mass" : "/mass" + std::to_string(u)), options);
    }
    return fs;
  }

 private:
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
