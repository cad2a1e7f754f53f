// The network adapter's three addresses, the argument block the network driver
// receives and the launcher's line about them.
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

// Rebuilds the argument block and the line from the three addresses.
void rebuildNetArguments();
// Takes the three addresses from the first bytes of a file (at most 47): each
// space, CR or LF ends an address. Addresses keep their values when n is 0.
void takeIpAddresses(const char* bytes, int n);
// Splits "a.b.c.d" into up to four numbers (missing parts stay 0).
void parseIp(const char* text, int octets[4]);
// True when text is four dotted decimal numbers 0 to 255.
bool isDottedQuad(const char* text);
