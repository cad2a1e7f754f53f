// Device paths: the prefixes, the turning of a user path into one the file
// service accepts, name limits and the host's separators.
//
// Paths are NUL-terminated byte strings of at most 1024 bytes, held in
// buffers of kPathBytes. Directory paths end in '/'; "" is the device list.
#pragma once
#include <cstddef>

struct DirEntry;

constexpr size_t kPathBytes = 1025;

// Result of toDevicePath for everything that is not inside a partition.
constexpr int kPathPlain = 99;
// Result of toDevicePath for a "VRW:/" path that names no existing file.
constexpr int kPathVrwNotFound = -99;

// Turns a user path into the path the file service accepts (out: kPathBytes).
// Returns the partition slot 0..3 for a path inside a hard-disk partition
// (mounted now), a negative value when that mount failed, kPathVrwNotFound,
// or kPathPlain.
int toDevicePath(const char* in, char* out);

// Shortens the last component of path in place to the device's limit (32
// bytes on "mc"/"vmc", 256 elsewhere) minus reserve, keeping the extension
// where it can and a trailing '/'.
void fitNameToDevice(char* path, int reserve);

// Copies at most 1024 bytes of in to out (kPathBytes; may be in itself),
// turning every '/' into '\' (hostSlashes) or back (hostSlashesBack).
void hostSlashes(char* out, const char* in);
void hostSlashesBack(char* out, const char* in);

// In place: "host:/a/b" becomes "host:a\b"; any other path is left alone.
void hostConvertPath(char* path);

// Splits "hdd0:/PART/rest" (with entry's name, and '/' for a folder, appended
// first when entry is given) into "hdd0:PART" (partition) and "pfs0:/rest"
// (pfsPath); either output may be null (each kPathBytes). Returns 0, or -1 when
// the path does not start with "hdd" or has no '/' after the partition name.
// attachPartitionPath (fs/partitions.h) mounts the partition and puts its slot
// digit into pfsPath[3].
int splitPartitionPath(const char* path, const DirEntry* entry, char* partition, char* pfsPath);

// True when path starts with prefix (byte for byte).
bool hasPrefix(const char* path, const char* prefix);
