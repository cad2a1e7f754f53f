// The memory-card library: card slots 0 and 1 ("mc0:", "mc1:"), slot 0 of each port.
// Every call queues a request and returns 0 (negative when it cannot be queued);
// mcSync waits for it and hands back the request's result.
#pragma once
#include <cstdint>

// The card library's 64-byte directory-table record.
struct McTable {
  uint8_t created[8];
  uint8_t modified[8];
  uint32_t size;
  uint16_t attr;
  uint16_t reserve1;
  uint32_t sizeHigh;  // the library's reserve2 (attr word of the entry when setting, mask 0x08)
  uint32_t pdaAplNo;
  char entryName[32];
};
static_assert(sizeof(McTable) == 64);

enum : int { MC_TYPE_NONE = 0, MC_TYPE_PS1 = 1, MC_TYPE_PS2 = 2, MC_TYPE_POCKET = 3 };

// Set-file-information mask bits.
enum : unsigned { MC_INFO_CTIME = 0x01, MC_INFO_MTIME = 0x02, MC_INFO_ATTR = 0x04,
                  MC_INFO_ATTR_WORD = 0x08, MC_INFO_NAME = 0x10, MC_INFO_MODE_ALL = 0x200,
                  MC_INFO_RESTORE = 0xFEED };

enum : int { MC_WAIT = 0, MC_NOWAIT = 1 };

// Request numbers mcSync reports in *cmd.
enum : int { MC_FUNC_GET_INFO = 0x01, MC_FUNC_MK_DIR = 0x0B, MC_FUNC_GET_DIR = 0x0D,
             MC_FUNC_SET_INFO = 0x0E, MC_FUNC_DELETE = 0x0F };

// Request results: 0 success; -1 a new card (mcGetInfo); -2 unformatted card;
// -3 card full; -4 no such entry, entry exists, invalid name; -5 denied (no write
// permission, file in use, read-only image); -6 folder not empty; -7 too many
// open files; -10 no card in the slot.
enum : int { MC_RES_OK = 0, MC_RES_NEW_CARD = -1, MC_RES_UNFORMATTED = -2, MC_RES_FULL = -3,
             MC_RES_NO_ENTRY = -4, MC_RES_DENIED = -5, MC_RES_NOT_EMPTY = -6,
             MC_RES_TOO_MANY_FILES = -7, MC_RES_NO_CARD = -10 };

// Every call needs the MCSERV driver (and a card slot, port 0 or 1, slot 0);
// without it the call returns -1 and nothing is queued.
int mcInit(int type);
// Result: 0 same formatted card as last time, -1 a newly inserted formatted card,
// -2 an unformatted card, below -2 no card. type, free (1 KiB units), format may be null.
int mcGetInfo(int port, int slot, int* type, int* free, int* format);
// pattern: a folder path whose last component may hold '?' and '*' ("/SAVE/*").
// mode 0 starts a listing; another mode continues the previous one where it stopped.
// Result: the number of records written (at most maxEntries), or negative.
int mcGetDir(int port, int slot, const char* pattern, unsigned mode, int maxEntries, McTable* table);
// Result: 0, or -4 when the folder exists.
int mcMkDir(int port, int slot, const char* name);
// Files and empty folders; -6 for a folder that holds entries.
int mcDelete(int port, int slot, const char* name);
// flags: MC_INFO_* field mask; MC_INFO_RESTORE copies the attribute word (keeping
// the exists, file and folder bits) and both times.
int mcSetFileInfo(int port, int slot, const char* name, const McTable* info, unsigned flags);
// mode MC_WAIT: waits; returns 1 when a request finished (cmd, result filled),
// -1 when none was pending. MC_NOWAIT returns 0 while a request is still running.
int mcSync(int mode, int* cmd, int* result);
