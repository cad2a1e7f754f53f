// Reading and writing "IPCONFIG.DAT".
#include "config/ipconfig.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "config/language.h"
#include "config/locations.h"
#include "editor/text_files.h"
#include "platform/fileio.h"
#include "platform/mcserv.h"

char ipAddress[kIpTextSize] = "192.168.0.10";
char ipNetmask[kIpTextSize] = "255.255.255.0";
char ipGateway[kIpTextSize] = "192.168.0.1";
char netArgBlock[48];
int netArgLength = 0;
char netStatusText[128];

namespace {

constexpr const char* kVrwName = "VRW:/IPCONFIG.DAT";
constexpr const char* kCardTarget = "mc0:/SYS-CONF/IPCONFIG.DAT";
constexpr int kPath = 1025;
constexpr int kReadMax = 47;

void rebuildArguments() {
  std::memset(netArgBlock, 0, sizeof netArgBlock);
  int n = 0;
  for (const char* text : {ipAddress, ipNetmask, ipGateway}) {
    std::strcpy(netArgBlock + n, text);
    n += static_cast<int>(std::strlen(text)) + 1;
  }
  netArgLength = n;
  std::snprintf(netStatusText, sizeof netStatusText, "%s:  %-15s %-15s %-15s", lang(0), ipAddress, ipNetmask,
                ipGateway);
}

// The found file's path, or "" when there is none. Reading never loads the
// disk drivers (start-up shows nothing for this file); writing may.
void foundFile(char* out, bool loadDisk = true) {
  const int found = loadDisk ? resolveVrwPath(out, kVrwName) : resolveVrwPathLoaded(out, kVrwName);
  if (found != 1) out[0] = '\0';
}

// The old file's bytes from its first NUL to its end.
std::string keptTail(const char* path) {
  std::string tail;
  const int fd = fioOpen(path, FIO_O_RDONLY);
  if (fd < 0) return tail;
  const int size = fioLseek(fd, 0, FIO_SEEK_END);
  std::printf("size of existing file is %ibytes\n\r", size);
  if (size > 0 && fioLseek(fd, 0, FIO_SEEK_SET) == 0) {
    std::string all(size_t(size), '\0');
    if (fioRead(fd, all.data(), size) == size) {
      const size_t nul = all.find('\0');
      if (nul != std::string::npos) tail = all.substr(nul);
    }
  }
  fioClose(fd);
  return tail;
}

}  // namespace

void takeIpAddresses(const char* bytes, int n) {
  if (n <= 0) return;
  char buf[kReadMax + 1] = {};
  std::memcpy(buf, bytes, size_t(n < kReadMax ? n : kReadMax));
  for (char& c : buf)
    if (c == ' ' || c == '\r' || c == '\n') c = '\0';
  const char* at = buf;
  for (char* text : {ipAddress, ipNetmask, ipGateway}) {
    std::snprintf(text, kIpTextSize, "%.15s", at);
    at += std::strlen(at) + 1;
    if (at > buf + kReadMax) at = buf + kReadMax;  // the zero at the end
  }
}

void loadIpConfig() {
  char path[kPath];
  foundFile(path, false);
  if (path[0]) {
    const int fd = fioOpen(path, FIO_O_RDONLY);
    if (fd >= 0) {
      char buf[kReadMax + 1] = {};
      const int n = fioRead(fd, buf, kReadMax);
      fioClose(fd);
      takeIpAddresses(buf, n);
    }
  }
  rebuildArguments();
}

void ipConfigTarget(char* out) {
  foundFile(out);
  if (!out[0]) std::snprintf(out, kPath, "%s", kCardTarget);
}

int saveIpConfig(char* message, int size) {
  std::snprintf(message, size_t(size), "%s", lang(41));
  for (const char* text : {ipAddress, ipNetmask, ipGateway})
    if (!isDottedQuad(text)) return -1;
  std::string text = std::string(ipAddress) + " " + ipNetmask + " " + ipGateway + "\n\r";
  char target[kPath];
  foundFile(target);
  if (target[0]) {
    text += keptTail(target);
  } else {
    std::snprintf(target, sizeof target, "%s", kCardTarget);
    int cmd = 0, result = 0;
    mcMkDir(0, 0, "SYS-CONF");
    mcSync(MC_WAIT, &cmd, &result);
  }
  if (writeTextFile(target, text.data(), int(text.size())) != 0) return -1;
  std::snprintf(message, size_t(size), "%s %s", lang(43), target);
  return 1;
}

void parseIp(const char* text, int octets[4]) {
  for (int i = 0; i < 4; ++i) octets[i] = 0;
  const char* at = text;
  for (int i = 0; i < 4 && at; ++i) {
    octets[i] = int(std::strtol(at, nullptr, 10));
    at = std::strchr(at, '.');
    if (at) ++at;
  }
}

bool isDottedQuad(const char* text) {
  const char* at = text;
  for (int part = 0; part < 4; ++part) {
    int digits = 0, value = 0;
    while (std::isdigit(static_cast<unsigned char>(*at))) {
      value = value * 10 + (*at++ - '0');
      if (++digits > 3) return false;
    }
    if (digits == 0 || value > 255) return false;
    if (part < 3 && *at++ != '.') return false;
  }
  return *at == '\0';
}
