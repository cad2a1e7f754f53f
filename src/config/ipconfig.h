// The network configuration file "IPCONFIG.DAT": the adapter's three addresses,
// the argument block the network driver receives and the launcher's line.
#pragma once

constexpr int kIpTextSize = 16;  // 15 characters and the NUL

extern char ipAddress[kIpTextSize];
extern char ipNetmask[kIpTextSize];
extern char ipGateway[kIpTextSize];

// The addresses, each NUL-terminated, one after the other, and the block's length.
extern char netArgBlock[48];
extern int netArgLength;
// "Net Config:  IP NETMASK GATEWAY", copied into the message line by PS2Net.
extern char netStatusText[128];

// Reads "VRW:/IPCONFIG.DAT" and rebuilds the argument block and the line.
void loadIpConfig();
