// The virtual cards' device "vmc" (vmc0:, vmc1:), brought up by the VMCFS driver:
// a card image on any console device, mounted with fioMount("vmc0:", image, flag)
// and reached through the file I/O service like any other file.
#include <cstring>

#include "platform/host/mc/card_device.h"
#include "platform/host/mc/mc_devices.h"
#include "platform/host/system/hand_over_text.h"
#include "platform/host/system/host_state.h"
#include "platform/host/system/modules.h"
#include "platform/iop.h"

namespace mcfs {
namespace {

struct Mount {
  std::shared_ptr<Card> card;
  std::string image;
  int flag = 0;
  bool held = false;  // the image's host file is held while mounted
  HostFileId file;
};

void release(Mount& m) {
  if (m.card) m.card->retire();
  if (m.held) releaseHostFile(m.file);
  m = {};
}

}  // namespace

class VirtualCardDevice final : public CardDevice {
 public:
  ~VirtualCardDevice() override {
    for (auto& m : mounts_) release(m);
  }

  std::shared_ptr<Card> cardFor(int unit, int* error) override {
    if ((unit != 0 && unit != 1) || !mounts_[unit].card) {
      *error = FIO_ENODEV;
      return nullptr;
    }
    return mounts_[unit].card;
  }

  int mount(int unit, const char* imagePath, int flag) override {
    if (unit != 0 && unit != 1) return FIO_ENODEV;
    if (mounts_[unit].card) return FIO_EBUSY;
    if (!imagePath || !*imagePath) return FIO_EINVAL;
    int error = 0;
    auto store = openDeviceImage(imagePath, flag == 1, &error);
    if (!store) return error;
    return mountStore(unit, std::move(store), imagePath, flag);
  }

  // A host file mounted read-write on the first free unit: the unit, or a negative error.
  int mountHostFile(const std::string& hostPath) {
    const int unit = !mounts_[0].card ? 0 : !mounts_[1].card ? 1 : -1;
    if (unit < 0) return FIO_EBUSY;
    int error = 0;
    auto store = openHostImage(hostPath, false, &error);
    if (!store) return error;
    const int r = mountStore(unit, std::move(store), {}, 0);
    return r < 0 ? r : unit;
  }

  int mountStore(int unit, std::unique_ptr<ImageStore> store, const std::string& imagePath, int flag) {
    // Two cards over one file would each write it as if alone.
    HostFileId file;
    const bool held = store->hostFile(&file);
    if (held && hostFileHeld(file)) return FIO_EBUSY;
    std::unique_ptr<CardImage> image;
    if (int r = CardImage::open(std::move(store), &image); r < 0) return r;
    std::unique_ptr<Card> card;
    if (int r = Card::mount(std::move(image), &card); r < 0) return r;
    mounts_[unit] = {std::move(card), imagePath, flag, held, file};
    if (held) holdHostFile(file);
    return 0;
  }

  int umount(int unit) override {
    if ((unit != 0 && unit != 1) || !mounts_[unit].card) return FIO_ENODEV;
    release(mounts_[unit]);
    return 0;
  }

  int devctl(int unit, const char*, int cmd, void*, unsigned, void* buf, unsigned bufLen) override {
    int error = 0;
    auto card = cardFor(unit, &error);
    if (!card) return error;
    switch (cmd) {
      case VMC_DEVCTL_FLUSH:
        return 0;  // every change is already in the image
      case VMC_DEVCTL_FREE: {
        int free = card->freeClusters();
        if (free < 0) return free;
        uint32_t bytes = static_cast<uint32_t>(free) * kClusterSize;
        if (buf && bufLen >= 4) std::memcpy(buf, &bytes, 4);
        return static_cast<int>(bytes);
      }
      default:
        return FIO_EINVAL;
    }
  }

  std::string save() const {
    std::string text;
    // A host file mounted from outside the console's devices (a dropped card) stays behind.
    for (int u = 0; u < 2; ++u)
      if (mounts_[u].card && !mounts_[u].image.empty())
        text += std::to_string(u) + std::to_string(mounts_[u].flag) + mounts_[u].image + "\n";
    return text;
  }

 private:
  Mount mounts_[2];
};

namespace {

std::weak_ptr<VirtualCardDevice>& current() { return hostState().cards.virtualCards; }

}  // namespace

int mountVirtualCardHostFile(const std::string& hostPath) {
  if (!iopDriverLoaded("VMCFS")) {
    const std::string image = moduleImageFor("VMCFS");
    iopRunModuleImage({reinterpret_cast<const uint8_t*>(image.data()), image.size()}, 0, nullptr, nullptr);
  }
  auto device = current().lock();
  return device ? device->mountHostFile(hostPath) : FIO_ENODEV;
}

std::shared_ptr<Device> makeVirtualCardDevice() {
  // The driver started again while it runs (the console loads it after the
  // platform did, for a dropped card) keeps its device and what is mounted.
  if (auto running = current().lock(); running && findDevice("vmc") == running) return running;
  auto device = std::make_shared<VirtualCardDevice>();
  current() = device;
  return device;
}

std::string saveVirtualCardMounts() {
  auto device = current().lock();
  return device ? device->save() : std::string();
}

void restoreVirtualCardMounts(const std::string& text) {
  auto device = current().lock();
  if (!device) return;
  forEachPiece(text, '\n', [&](const std::string& line) {
    if (line.size() < 3 || (line[0] != '0' && line[0] != '1') || (line[1] != '0' && line[1] != '1')) return;
    device->mount(line[0] - '0', line.c_str() + 2, line[1] - '0');
  });
}

}  // namespace mcfs
