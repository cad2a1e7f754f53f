// Hard-disk service: the console's hard-disk library over the "hdd0:" driver
// (partitions of the internal disk, their PFS file systems, game headers).
// Present while the hard-disk drivers are loaded (PS2HDD). Other partition
// operations go through the file I/O service:
//   fioRemove("hdd0:NAME"), fioRename("hdd0:OLD", "hdd0:NEW"),
//   fioDopen("hdd0:") + fioDread: one entry per header, stat.mode = type
//     (0 free), attr = flags (1 sub), size = sectors of that piece,
//     private_[0] = number of subs (main) or its number (sub),
//     private_[1]/[2] = low/high word of the partition's total sectors,
//     private_[5] = start sector; a sub carries its main's name;
//   fioOpen("hdd0:NAME", FIO_O_RDONLY) + fioIoctl2(fd, 0x6833, &index, 4, ...):
//     the size in sectors of piece index (0 main, k sub k); 0x6803 number of subs;
//   fioDevctl("hdd0:", 0x4802, ...): total sectors; 0x4801 largest piece;
//   fioMount("pfs0:", "hdd0:NAME", flag) / fioUmount("pfs0:"), and on a mounted
//     "pfsN:" fioDevctl 0x5001 (zone size in bytes), 0x5002 (free zones).
#pragma once
#include <cstdint>

// Partition types.
enum : uint16_t { HDD_TYPE_MBR = 0x0001, HDD_TYPE_PFS = 0x0100, HDD_TYPE_HDL = 0x1337 };

// The size of a game header (at sector 0x808 of a game partition) in bytes.
constexpr int kHddGameHeaderSize = 1024;

// One entry of the partition list.
struct HddFileSystem {
  char name[256];       // "hdd0:NAME"
  char id[33];          // NAME
  uint16_t type;        // HDD_TYPE_*
  uint32_t sizeMb;      // main and sub-partitions
  uint32_t nsub;        // sub-partitions
  uint32_t start;       // first sector of the main partition
  int accessible;       // 0 when the partition's structure or its file system is damaged
};

// 0 when a disk is connected, negative when not (or the drivers are not loaded).
int hddCheckPresent();
// 0 when the disk is formatted, negative when not.
int hddCheckFormatted();
// Total 512-byte sectors of the disk, or negative.
int64_t hddTotalSectors();

// Creates a PFS partition of sizeMb (rounded up to 128 MB; a main partition of
// up to the largest piece, sub-partitions for the rest) with an empty file
// system. group: the file-system group; every group makes a partition named
// exactly `name`. Returns the MB created (>= 128) or negative: -17 the name
// exists, -22 a name the disk cannot hold, -28 no room for the whole size.
int hddMakeFilesystem(int sizeMb, const char* name, int group);
// Fills up to max entries with the main partitions (PFS, games and system),
// in disk order. Returns the count or negative.
int hddGetFilesystemList(HddFileSystem* list, int max);
// Adds sub-partitions worth extraMb (rounded up to 128) to the entry's
// partition. Returns the MB added (> 0) or negative.
int hddExpandFilesystem(const HddFileSystem* fs, int extraMb);
// Removes a partition and its files ("NAME" or "hdd0:NAME"). 0 or negative.
int hddRemoveFilesystem(const char* name);
// Formats the whole disk: every partition goes, the system partitions
// (__net, __system, __sysconf, __common) are made with empty file systems.
int hddFormat();

// The 1024-byte game header of a game partition (type 0x1337), read and
// written at its sector as is. 0 or negative (-2 no such partition, -22 not
// a game partition, -5 damaged).
int hddReadGameHeader(const char* name, uint8_t header[kHddGameHeaderSize]);
int hddWriteGameHeader(const char* name, const uint8_t header[kHddGameHeaderSize]);

// The hard-disk game information service, remote procedure server 0x0D0D0D0D,
// present while its module (HDLDSVR) is loaded. Bind first; a call sends
// sendSize bytes of buffer and receives receiveSize bytes back into it, the
// service's result an int32 at offset 0:
//   function 4, get game information: sends the partition name (33 bytes);
//     receives 120 bytes: the result (0 found, -1 disk not accessible, -3 no
//     game partition of that name, -5 a game header could not be read), then
//     the game record: partition name char[33], game name char[65], start-up
//     file char[13], compatibility flags u8, disc type int32 (1 DVD, 0 CD);
//   function 5, rename game: sends the current game name at 0, the new one at
//     64 and the game's partition name at 128 (161 bytes); renames the game of
//     that partition when its name is the current one. Without the partition
//     (128 bytes) the current name must belong to one game only. Receives the
//     result (0 done, -1, -3 no such game, or the write's error).
constexpr uint32_t kHdlInfoServer = 0x0D0D0D0D;
// 0 when the server answers, negative when it is not there.
int hdlServiceBind(uint32_t server);
// 0 when the call was made (the service's own result is in the buffer), negative when not.
int hdlServiceCall(int function, void* buffer, int sendSize, int receiveSize);
