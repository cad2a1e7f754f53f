// The network adapter's three addresses, the argument block the network driver
// receives and the launcher's line about them.
#pragma once

constexpr int kIpTextSize = 16;  // 15 characters and the NUL

// The addresses, the block and the line (ipAddress, ipNetmask, ipGateway,
// netArgBlock, netArgLength, netStatusText) are kept in the core's part of the
// program's state (core/core_state.h).

// Rebuilds the argument block and the line from the three addresses.
void rebuildNetArguments();
// Takes the three addresses from the first bytes of a file (at most 47): each
// space, CR or LF ends an address. Addresses keep their values when n is 0.
void takeIpAddresses(const char* bytes, int n);
// Splits "a.b.c.d" into up to four numbers (missing parts stay 0).
void parseIp(const char* text, int octets[4]);
// True when text is four dotted decimal numbers 0 to 255.
bool isDottedQuad(const char* text);
