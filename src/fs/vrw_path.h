// The launch-directory device "VRW:/", which names a file wherever the
// configuration lives.
#pragma once

// True when path opens for reading (no path preparation).
bool fileExists(const char* path);

// Resolves a "VRW:/" path: the configuration directory, "pfs0:/FMCB/" on the
// "hdd0:__sysconf" partition (only when a disk answers), "mc0:/SYS-CONF/" and
// "mc1:/SYS-CONF/" (the card of the configuration directory first), in that
// order; the first existing file wins. out holds 1025 bytes.
// -1: not a "VRW:/" path (out = in); 1: found (out = the real path);
// 0: nothing found (out = in).
int resolveVrwPath(char* out, const char* in);
// The same search without loading the disk drivers: the partition is looked
// at only when they are loaded already.
int resolveVrwPathLoaded(char* out, const char* in);
