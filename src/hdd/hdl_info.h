// The hard-disk game information service's client: the game records of HD
// Loader partitions and the renaming of a game.
#pragma once
#include <cstdint>

// The record the service returns (116 bytes).
struct HdlGameInfo {
  char partition[33];
  char name[65];
  char startup[13];
  uint8_t flags;
  int32_t discType;  // 1 DVD, 0 CD
};
static_assert(sizeof(HdlGameInfo) == 116);

constexpr int kHdlGameNameMax = 32;

// Binds the service's remote procedure server (after its module is loaded);
// -1 when binding failed.
int bindHdlInfo();
// Function 4: fills info for the partition; -1 when not bound, else the
// service's result (0 found).
int hdlGetGameInfo(const char* partition, HdlGameInfo* info);
// Function 5 for the game in the partition (its name is oldName): -1 when
// not bound, else the service's result (0 done).
int hdlRenameGame(const char* partition, const char* oldName, const char* newName);

struct HddPartition;
// Renames the entry's game (unique among the table's game names); the result
// texts as the partition actions show them. 0 done.
int renameHdlGame(HddPartition& entry, const char* newName);
