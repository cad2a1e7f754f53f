// The network adapter's three addresses and the argument block built from them.
#include "core/net_args.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/core_state.h"
#include "core/language.h"

namespace {

// 47 is three 15-character addresses and the two separators between them: 15+1+15+1+15.
constexpr int kReadMax = 47;

}  // namespace

void rebuildNetArguments() {
  // The block is zeroed first, and each address is copied with its NUL right after the previous
  // one. Three 16-byte addresses fill at most the 48 bytes.
  std::memset(coreState().netArgBlock, 0, sizeof coreState().netArgBlock);
  int n = 0;
  for (const char* text : {coreState().ipAddress, coreState().ipNetmask, coreState().ipGateway}) {
    std::strcpy(coreState().netArgBlock + n, text);
    n += static_cast<int>(std::strlen(text)) + 1;
  }
  coreState().netArgLength = n;
  // Text 0 comes first, then each address padded to 15 characters, so the three columns line up.
  std::snprintf(coreState().netStatusText, sizeof coreState().netStatusText, "%s:  %-15s %-15s %-15s", lang(0), coreState().ipAddress, coreState().ipNetmask,
                coreState().ipGateway);
}

void takeIpAddresses(const char* bytes, int n) {
  if (n <= 0) return;
  // One byte longer than the largest copy, so the text always ends in a zero.
  char buf[kReadMax + 1] = {};
  std::memcpy(buf, bytes, size_t(n < kReadMax ? n : kReadMax));
  // The whole buffer is scanned, so every separator becomes an end of string and the unread tail
  // is already zero.
  for (char& c : buf)
    if (c == ' ' || c == '\r' || c == '\n') c = '\0';
  const char* at = buf;
  for (char* text : {coreState().ipAddress, coreState().ipNetmask, coreState().ipGateway}) {
    // Copies at most 15 characters. Two separators in a row give an empty address.
    std::snprintf(text, kIpTextSize, "%.15s", at);
    at += std::strlen(at) + 1;
    if (at > buf + kReadMax) at = buf + kReadMax;  // the zero at the end
  }
}

void parseIp(const char* text, int octets[4]) {
  for (int i = 0; i < 4; ++i) octets[i] = 0;
  const char* at = text;
  for (int i = 0; i < 4 && at; ++i) {
    // strtol stops at the first non-digit. With "1.2", the second part is 2 and no dot follows, so
    // the last two stay 0.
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
