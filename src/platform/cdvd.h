// The CD/DVD drive and the disc file system's remote service.
// The drive itself answers at any time (it is served from ROM); the disc file
// system ("cdfs:", "cdrom0:") and its service exist once its module is loaded.
#pragma once
#include <cstdint>

enum : int { CDVD_SECTOR_SIZE = 2048 };

// Drive initialisation modes.
enum : int { CDVD_INIT_INIT = 0, CDVD_INIT_NOCHECK = 1, CDVD_INIT_EXIT = 5 };

// Disc types reported by the drive.
enum : int {
  CDVD_TYPE_NODISC = 0x00,
  CDVD_TYPE_DETECT = 0x01,
  CDVD_TYPE_DETECT_CD = 0x02,
  CDVD_TYPE_DETECT_DVDSL = 0x03,
  CDVD_TYPE_DETECT_DVDDL = 0x04,
  CDVD_TYPE_UNKNOWN = 0x05,
  CDVD_TYPE_PS1CD = 0x10,
  CDVD_TYPE_PS1CDDA = 0x11,
  CDVD_TYPE_PS2CD = 0x12,
  CDVD_TYPE_PS2CDDA = 0x13,
  CDVD_TYPE_PS2DVD = 0x14,
  CDVD_TYPE_CDDA = 0xFD,
  CDVD_TYPE_DVDVIDEO = 0xFE,
  CDVD_TYPE_ILLEGAL = 0xFF,
};

// Drive status: stopped, tray open, spinning, reading, paused.
enum : int { CDVD_STAT_STOP = 0x00, CDVD_STAT_OPEN = 0x01, CDVD_STAT_SPIN = 0x02,
             CDVD_STAT_READ = 0x06, CDVD_STAT_PAUSE = 0x0A };

// Disc-ready answers: 2 not ready, 6 ready.
enum : int { CDVD_NOT_READY = 2, CDVD_READY = 6 };

enum : uint8_t { CDVD_SPIN_MAX = 0, CDVD_SPIN_NORMAL = 1 };

struct CdReadMode {
  uint8_t trycount;
  uint8_t spindlctrl;
  uint8_t datapattern;  // 0: 2048-byte sectors
  uint8_t pad;
};

int cdInit(int mode);      // 1 on success
int cdGetDiskType();       // one of CDVD_TYPE_*
int cdStatus();            // one of CDVD_STAT_*
// Starts a read of `sectors` 2048-byte sectors from `lsn` into buf: 1 issued, 0 refused.
int cdRead(uint32_t lsn, uint32_t sectors, void* buf, const CdReadMode* mode);
int cdGetError();          // 0 when the last command ended without error
int cdSync(int mode);      // mode 0 waits; 0 when the drive is idle, 1 while busy (mode 1)
int cdStop();              // stops the disc; 1 when accepted
int cdDiskReady(int mode); // CDVD_READY or CDVD_NOT_READY

// The disc file system's remote service (bound by loading the CD/DVD modules).
enum : int { CDFS_GET_FILES = 1, CDFS_GET_DIRS = 2, CDFS_GET_FILES_AND_DIRS = 3 };
enum : uint8_t { CDFS_PROP_DIR = 0x02 };

// One folder entry as the service returns it (144 bytes).
struct CdfsDirEntry {
  uint32_t lsn;
  uint32_t size;
  uint8_t properties;  // CDFS_PROP_DIR for a folder
  uint8_t reserved[3];
  char name[128];
  uint8_t date[4];
};
static_assert(sizeof(CdfsDirEntry) == 144);

int cdfsBind();                 // 0 once the service answers, negative without the module
int cdfsFlushCache();           // request 7: forget cached folders; 0 or negative
int cdfsDiskReady(int mode);    // request 6: as cdDiskReady, negative without the module
// Lists the folder `path` ("/", "/DIR/" ...): entries written, at most maxEntries,
// or a negative error. extensions may be null (every file).
int cdfsGetDir(const char* path, const char* extensions, int flags, CdfsDirEntry* entries,
               unsigned maxEntries);
