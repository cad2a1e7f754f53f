// The IOP: module images activate host drivers; a reset drops them all.
#include "platform/iop.h"

#include <atomic>
#include <cstring>
#include <map>
#include <string>

#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/host/fileio/device.h"
#include "platform/host/system/hand_over_text.h"
#include "platform/host/system/host_state.h"
#include "platform/host/system/modules.h"

namespace {

constexpr std::string_view kImageMagic = "VARROW-IRX:";

// Resets are numbered across the process, not within one host state: the
// console tells a reset by its number changing, and a fresh host state (each
// test makes one) must not hand out the numbers an earlier one did.
std::atomic<unsigned> lastReset{0};

IopState& iop() { return hostState().iop; }
std::map<std::string, DriverStart>& drivers() { return iop().drivers; }
// Running drivers with the argument block they were started with.
std::map<std::string, std::string>& running() { return iop().running; }
std::map<std::string, std::function<void()>>& romServices() { return iop().romServices; }
std::map<std::string, IopState::StateHook>& stateHooks() { return iop().stateHooks; }

// The driver named by a module image, or empty when the bytes are no module.
std::string driverOfImage(std::span<const uint8_t> image) {
  if (image.size() <= kImageMagic.size() + 1) return {};
  if (std::memcmp(image.data(), kImageMagic.data(), kImageMagic.size()) != 0) return {};
  std::string name;
  for (size_t i = kImageMagic.size(); i < image.size() && image[i]; ++i) {
    if (image[i] < 0x21 || image[i] > 0x7E || name.size() >= 32) return {};
    name.push_back(static_cast<char>(image[i]));
  }
  return name;
}

int startDriver(const std::string& name, int argLen, const char* args, int* moduleResult) {
  auto it = drivers().find(name);
  if (it == drivers().end()) return -200;  // no such module on this IOP
  int result = it->second(args, argLen);
  if (moduleResult) *moduleResult = result;
  if (result < 0) return result;
  running()[name] = args && argLen > 0 ? std::string(args, static_cast<size_t>(argLen)) : std::string();
  return iop().nextModuleId++;
}

}  // namespace

void registerDriver(const std::string& name, DriverStart start) { drivers()[name] = std::move(start); }

void registerRomService(const std::string& name, std::function<void()> start) {
  romServices()[name] = std::move(start);
}

std::string moduleImageFor(std::string_view driverName) {
  std::string image(kImageMagic);
  image += driverName;
  image.push_back('\0');
  return image;
}

unsigned iopResetCount() { return iop().resetCount; }

int iopReset() {
  iop().resetCount = ++lastReset;
  unregisterAllDevices();
  running().clear();
  // The ROM's own devices come back with the reset.
  startDriver("ROM", 0, nullptr, nullptr);
  for (const auto& [name, start] : romServices()) start();
  return 1;
}

int iopRunModuleImage(std::span<const uint8_t> image, int argLen, const char* args, int* moduleResult) {
  std::string name = driverOfImage(image);
  if (name.empty()) return -201;  // not a module image
  return startDriver(name, argLen, args, moduleResult);
}

int iopLoadModule(const char* path, int argLen, const char* args) {
  if (!path) return FIO_EINVAL;
  if (std::strncmp(path, "rom0:", 5) == 0) return startDriver(path + 5, argLen, args, nullptr);
  int fd = fioOpen(path, FIO_O_RDONLY);
  if (fd < 0) return fd;
  int64_t size = fioLseek64(fd, 0, FIO_SEEK_END);
  if (size <= 0 || size > 4 * 1024 * 1024) {
    fioClose(fd);
    return size < 0 ? static_cast<int>(size) : -201;
  }
  fioLseek(fd, 0, FIO_SEEK_SET);
  std::string bytes(static_cast<size_t>(size), '\0');
  int got = fioRead(fd, bytes.data(), static_cast<int>(size));
  fioClose(fd);
  if (got != size) return FIO_EIO;
  return iopRunModuleImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, argLen, args,
                           nullptr);
}

bool iopDriverLoaded(const char* driverName) { return running().count(driverName) != 0; }

void registerIopState(const std::string& key, std::function<std::string()> save,
                      std::function<void(const std::string&)> restore) {
  stateHooks()[key] = {std::move(save), std::move(restore)};
}

// The text: "drivers=A,B,C\n" then one "key=value\n" a hook, the values with
// backslash, newline and NUL escaped.
namespace {

std::string escapeValue(const std::string& v) {
  std::string out;
  for (char c : v) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\0') out += "\\0";
    else out.push_back(c);
  }
  return out;
}

std::string unescapeValue(const std::string& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size()) {
      char n = v[++i];
      out.push_back(n == 'n' ? '\n' : n == '0' ? '\0' : n);
    } else {
      out.push_back(v[i]);
    }
  }
  return out;
}

}  // namespace

std::string saveIopState() {
  std::string text = "drivers=";
  bool first = true;
  for (const auto& [name, args] : running()) {
    if (!first) text += ',';
    text += name;
    first = false;
  }
  text += '\n';
  for (const auto& [name, args] : running()) {
    if (!args.empty()) text += "args." + name + "=" + escapeValue(args) + "\n";
  }
  for (const auto& [key, hook] : stateHooks()) {
    if (hook.save) text += key + "=" + escapeValue(hook.save()) + "\n";
  }
  return text;
}

void restoreIopState(const std::string& text) {
  std::map<std::string, std::string> values;
  forEachPiece(text, '\n', [&](const std::string& line) {
    size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = unescapeValue(line.substr(eq + 1));
  });
  forEachPiece(values["drivers"], ',', [&](const std::string& name) {
    if (name.empty() || iopDriverLoaded(name.c_str())) return;
    const std::string& args = values["args." + name];
    startDriver(name, static_cast<int>(args.size()), args.empty() ? nullptr : args.data(), nullptr);
  });
  for (const auto& [key, hook] : stateHooks()) {
    auto it = values.find(key);
    if (it != values.end() && hook.restore) hook.restore(it->second);
  }
}
