// Helpers for tests of the PFS file systems inside a disk image: reaching a
// partition's files directly (to prepare or inspect a console root), the
// consistency check, and a digest of an image's bytes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/host/hdd/pfs/fs.h"

// The partition's file system, mounted straight from the image (null when it
// cannot be; *result holds the error).
std::shared_ptr<pfs::Fs> pfsOpen(const std::string& imagePath, const std::string& partition, bool writable,
                                 int* result = nullptr);
// Writes a file (making its folders) into a partition; true on success.
bool pfsPutFile(const std::string& imagePath, const std::string& partition, const std::string& path,
                const std::string& data);
// The file's bytes; *ok false when it cannot be read.
std::string pfsGetFile(const std::string& imagePath, const std::string& partition, const std::string& path,
                       bool* ok = nullptr);
bool pfsIsDir(const std::string& imagePath, const std::string& partition, const std::string& path);
bool pfsExists(const std::string& imagePath, const std::string& partition, const std::string& path);
// The consistency check's findings for the partition (empty: consistent).
std::vector<std::string> pfsCheck(const std::string& imagePath, const std::string& partition);
// A digest of every byte of a (sparse) image file, holes included.
std::string imageDigest(const std::string& path);
// Unpacks a .tgz into a folder (keeping files sparse); true on success.
bool unpackSparse(const std::string& archive, const std::string& folder);
