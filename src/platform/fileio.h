// File I/O service: the console's file manager as the program sees it.
// Paths carry a device prefix ("mc0:/SAVE/x", "mass:/APPS/", "host:dir\\f").
// Results: >= 0 success (a descriptor, a count, an id), < 0 an error code below.
#pragma once
#include <cstdint>

enum : int {
  FIO_O_RDONLY = 0x0001,
  FIO_O_WRONLY = 0x0002,
  FIO_O_RDWR = 0x0003,
  FIO_O_NBLOCK = 0x0010,
  FIO_O_APPEND = 0x0100,
  FIO_O_CREAT = 0x0200,
  FIO_O_TRUNC = 0x0400,
  FIO_O_EXCL = 0x0800,
};

enum : int { FIO_SEEK_SET = 0, FIO_SEEK_CUR = 1, FIO_SEEK_END = 2 };

enum : int {
  FIO_ENOENT = -2,
  FIO_EIO = -5,
  FIO_EBADF = -9,
  FIO_ENOMEM = -12,
  FIO_EACCES = -13,
  FIO_EBUSY = -16,
  FIO_EEXIST = -17,
  FIO_EXDEV = -18,
  FIO_ENODEV = -19,
  FIO_ENOTDIR = -20,
  FIO_EISDIR = -21,
  FIO_EINVAL = -22,
  FIO_EMFILE = -24,
  FIO_EFBIG = -27,
  FIO_ENOSPC = -28,
  FIO_EROFS = -30,
  FIO_ENAMETOOLONG = -36,
  FIO_ENOSYS = -38,
  FIO_ENOTEMPTY = -39,
};

// Mode word of IoStat for the generic devices (USB, host, partitions).
enum : uint32_t {
  FIO_S_IFMT = 0xF000,
  FIO_S_IFLNK = 0x4000,
  FIO_S_IFREG = 0x2000,
  FIO_S_IFDIR = 0x1000,
};

// Mask bits of fioChstat.
enum : unsigned {
  FIO_CST_MODE = 0x01,
  FIO_CST_ATTR = 0x02,
  FIO_CST_SIZE = 0x04,
  FIO_CST_CT = 0x08,
  FIO_CST_AT = 0x10,
  FIO_CST_MT = 0x20,
  FIO_CST_PRVT = 0x40,
};

// Times as the console keeps them: [0] unused, [1] second, [2] minute, [3] hour,
// [4] day, [5] month, [6..7] year (little-endian).
struct IoStat {
  uint32_t mode;
  uint32_t attr;
  uint32_t size;
  uint8_t ctime[8];
  uint8_t atime[8];
  uint8_t mtime[8];
  uint32_t hisize;
  uint32_t private_[6];
};

struct IoDirent {
  IoStat stat;
  char name[256];
  void* unknown;
};

int fioOpen(const char* path, int flags, int mode = 0666);
int fioClose(int fd);
int fioRead(int fd, void* buf, int size);
int fioWrite(int fd, const void* buf, int size);
int fioLseek(int fd, int offset, int whence);
int64_t fioLseek64(int fd, int64_t offset, int whence);
int fioIoctl(int fd, int cmd, void* arg);
int fioIoctl2(int fd, int cmd, void* arg, unsigned argLen, void* buf, unsigned bufLen);

int fioDopen(const char* path);
int fioDread(int fd, IoDirent* entry);  // 1 an entry, 0 the end, < 0 an error
int fioDclose(int fd);

int fioGetstat(const char* path, IoStat* stat);
int fioChstat(const char* path, const IoStat* stat, unsigned mask);
int fioMkdir(const char* path, int mode = 0777);
int fioRmdir(const char* path);
int fioRemove(const char* path);
int fioRename(const char* oldPath, const char* newPath);

// Mounting a block device or image onto a file-system device ("pfs0:" from
// "hdd0:PARTITION", "vmc0:" from "mass:/cards/x.bin"). flag: 0 read-write, 1 read-only.
int fioMount(const char* mountPoint, const char* blockDevice, int flag);
int fioUmount(const char* mountPoint);
int fioDevctl(const char* name, int cmd, void* arg, unsigned argLen, void* buf, unsigned bufLen);
