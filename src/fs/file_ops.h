// The thin file layer every subsystem uses on device paths.
#pragma once
#include "platform/fileio.h"

// Mode for files and folders created through this layer.
constexpr int kDefaultFileMode = 0x1FF;

// Flags used across the program.
constexpr int kOpenRead = FIO_O_RDONLY;                                     // 1
constexpr int kOpenWriteCreate = FIO_O_WRONLY | FIO_O_CREAT;                // 0x202
constexpr int kOpenWriteTruncate = FIO_O_WRONLY | FIO_O_CREAT | FIO_O_TRUNC;  // 0x602

// Shortens the caller's path to the device's name limit (the caller sees the
// shortened path), then opens it. Returns a descriptor or a negative error.
int fsOpen(char* path, int flags);
int fsRead(int fd, void* buffer, int count);
int fsWrite(int fd, const void* buffer, int count);
// whence 0 start, 1 current, 2 end; returns the new position.
int fsSeek(int fd, int offset, int whence);
int fsClose(int fd);
// Shortens the path as fsOpen does and removes the file; on a virtual card
// the card's image is flushed afterwards. Returns the removal's result.
int fsRemove(char* path);

// The virtual cards' device controls.
constexpr int kVmcFlush = 0x564D4301;
constexpr int kVmcFreeBytes = 0x564D4302;
