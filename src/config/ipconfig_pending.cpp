// Temporary body until the network configuration file lands: the default addresses.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "config/ipconfig.h"
#include "config/language.h"

char ipAddress[kIpTextSize] = "192.168.0.10";
char ipNetmask[kIpTextSize] = "255.255.255.0";
char ipGateway[kIpTextSize] = "192.168.0.1";
char netArgBlock[48];
int netArgLength = 0;
char netStatusText[128];

void loadIpConfig() {
  // Packs the three addresses as NUL-terminated strings back to back. With the defaults that is 13
  // + 14 + 12 = 39 bytes, the value stored in netArgLength.
  std::memset(netArgBlock, 0, sizeof netArgBlock);
  int n = 0;
  for (const char* text : {ipAddress, ipNetmask, ipGateway}) {
    std::strcpy(netArgBlock + n, text);
    n += static_cast<int>(std::strlen(text)) + 1;
  }
  netArgLength = n;
  // Each address is padded to 15 columns after lang(0).
  std::snprintf(netStatusText, sizeof netStatusText, "%s:  %-15s %-15s %-15s", lang(0), ipAddress, ipNetmask,
                ipGateway);
}
