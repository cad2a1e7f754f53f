// "host:": the network host's shared folder host/ of the console root,
// addressed with backslashes, times with years counted from 1900. While a
// launched program runs with the "host:" redirection (FAKEHOST), "host:NAME"
// names NAME in the folder the redirection was given ("pfs0:/APPS/").
#include <cstring>

#include "platform/host/fileio/folder_device.h"
#include "platform/host/system/modules.h"
#include "platform/host/system/setup.h"

namespace {

constexpr uint32_t kRenameControl = 0xFEEDC0DE;

// A descriptor of another device, reached through the file I/O service.
class RedirectFile : public DeviceFile {
 public:
  explicit RedirectFile(int fd) : fd_(fd) {}
  ~RedirectFile() override { close(); }
  int read(void* b, int n) override { return fioRead(fd_, b, n); }
  int write(const void* b, int n) override { return fioWrite(fd_, b, n); }
  int64_t lseek(int64_t o, int w) override { return fioLseek64(fd_, o, w); }
  int dread(IoDirent* e) override { return fioDread(fd_, e); }
  int ioctl(int c, void* a) override { return fioIoctl(fd_, c, a); }
  int ioctl2(int c, void* a, unsigned al, void* b, unsigned bl) override { return fioIoctl2(fd_, c, a, al, b, bl); }
  int close() override {
    if (fd_ < 0) return 0;
    int r = fioClose(fd_);
    fd_ = -1;
    return r;
  }
 private:
  int fd_;
};

// The host folder's paths: backslashes separate folders too.
ConfineRules hostRules() {
  ConfineRules rules;
  rules.backslash = true;
  return rules;
}

// "host:" serving the shared folder.
class HostDevice : public FolderDevice {
 public:
  explicit HostDevice(std::string folder) {
    FolderFsOptions options;
    options.rules = hostRules();
    options.yearsFrom1900 = true;
    options.renameControl = kRenameControl;
    fs_ = std::make_shared<FolderFs>(std::move(folder), options);
  }

 protected:
  std::shared_ptr<FolderFs> folderOf(int) override { return fs_; }

 private:
  std::shared_ptr<FolderFs> fs_;
};

// "host:" redirected to a folder of another device: each request goes to the
// file I/O service with the path moved into that folder.
class RedirectDevice : public Device {
 public:
  explicit RedirectDevice(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }

  int open(int, const char* p, int flags, int mode, std::unique_ptr<DeviceFile>* out) override {
    std::string target;
    int r = redirected(p, &target);
    if (r < 0) return r;
    int fd = fioOpen(target.c_str(), flags, mode);
    if (fd < 0) return fd;
    *out = std::make_unique<RedirectFile>(fd);
    return 0;
  }
  int dopen(int, const char* p, std::unique_ptr<DeviceFile>* out) override {
    std::string target;
    int r = redirected(p, &target);
    if (r < 0) return r;
    int fd = fioDopen(target.c_str());
    if (fd < 0) return fd;
    *out = std::make_unique<RedirectFile>(fd);
    return 0;
  }
  int getstat(int, const char* p, IoStat* st) override {
    std::string t;
    int r = redirected(p, &t);
    return r < 0 ? r : fioGetstat(t.c_str(), st);
  }
  int chstat(int, const char* p, const IoStat* st, unsigned mask) override {
    std::string t;
    int r = redirected(p, &t);
    return r < 0 ? r : fioChstat(t.c_str(), st, mask);
  }
  int mkdir(int, const char* p, int mode) override {
    std::string t;
    int r = redirected(p, &t);
    return r < 0 ? r : fioMkdir(t.c_str(), mode);
  }
  int rmdir(int, const char* p) override {
    std::string t;
    int r = redirected(p, &t);
    return r < 0 ? r : fioRmdir(t.c_str());
  }
  int remove(int, const char* p) override {
    std::string t;
    int r = redirected(p, &t);
    return r < 0 ? r : fioRemove(t.c_str());
  }
  int rename(int, const char* a, const char* b) override {
    std::string ta, tb;
    int r = redirected(a, &ta);
    if (r < 0 || (r = redirected(b, &tb)) < 0) return r;
    return fioRename(ta.c_str(), tb.c_str());
  }

 private:
  // The redirection folder followed by the path: '\' becomes '/', and ".."
  // can never climb out of the folder.
  int redirected(const char* path, std::string* out) {
    std::vector<std::string> names;
    int r = confineSplit(path ? path : "", hostRules(), &names);
    if (r < 0) return r;
    *out = folder_;
    if (out->back() != '/' && out->back() != ':') *out += '/';
    *out += confineJoin(names);
    return 0;
  }

  std::string folder_;
};

// The host device, made afresh when an IOP reset has dropped it; a redirection
// in place stays.
void ensureHostDevice(const std::string& root) {
  if (!findDevice("host")) registerDevice("host", std::make_shared<HostDevice>(root + "/host"));
}

}  // namespace

void hostSetupNetHost(const std::string& root) {
  // The network stack itself: no device of its own here.
  for (const char* name : {"PS2IP", "NETMAN", "SMAP"}) registerDriver(name, [](const char*, int) { return 0; });
  registerDriver("PS2HOST", [root](const char*, int) {
    ensureHostDevice(root);
    return 0;
  });
  registerDriver("FAKEHOST", [](const char* args, int argLen) {
    if (!args || argLen <= 0) return -1;
    std::string folder(args, strnlen(args, static_cast<size_t>(argLen)));
    if (folder.empty() || folder.find(':') == std::string::npos) return -1;
    registerDevice("host", std::make_shared<RedirectDevice>(folder));
    return 0;
  });
  registerIopState(
      "fakehost",
      [] {
        auto dev = std::dynamic_pointer_cast<RedirectDevice>(findDevice("host"));
        return dev ? dev->folder() : std::string();
      },
      [](const std::string& folder) {
        if (!folder.empty()) registerDevice("host", std::make_shared<RedirectDevice>(folder));
      });
}
