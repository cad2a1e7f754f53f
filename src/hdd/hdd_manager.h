// The hard-disk partition manager: the disk's state and partition table, the
// screen loop, the action menu, the size chooser and the partition actions.
#pragma once
#include <cstdint>

#include "hdd/hdl_info.h"

constexpr int kHddTableSize = 500;
constexpr int kHddNameSize = 256;
// The longest partition name the partition table holds (its field is 32 bytes
// with the terminating NUL).
constexpr int kHddNameMax = 31;
constexpr int kHddSizeStepMb = 128;
constexpr int kHddSizeMaxMb = 131072;  // 128 GB
constexpr uint64_t kHddMessageHoldMs = 1500;

enum : int {
  HDD_KIND_PFS = 0,
  HDD_KIND_GAME = 1,         // HD Loader game, information not loaded
  HDD_KIND_GAME_SHOWN = 2,   // HD Loader game, information loaded
  HDD_KIND_SYSTEM = 3,       // reserved for the system
  HDD_KIND_INACCESSIBLE = 4,
};

enum : int { HDD_ACT_CREATE = 0, HDD_ACT_REMOVE, HDD_ACT_RENAME, HDD_ACT_EXPAND, HDD_ACT_FORMAT, kHddActions };

// One entry of the partition table (sizes in MB).
struct HddPartition {
  char name[kHddNameSize];
  uint64_t size;     // from the listing, sub-partitions with the same name added
  uint64_t rawSize;  // PFS: main plus sub-partitions as the open partition tells
  uint64_t pfsFree;
  uint64_t pfsUsed;
  HdlGameInfo game;  // HD Loader games, once loaded
  int index;
  int type;          // HDD_KIND_*
};

struct HddState {
  int connected;
  int formatted;
  uint64_t totalMb;
  uint64_t usedMb;
  uint64_t freeMb;
  int freePercent;
  int count;
  HddPartition table[kHddTableSize];
};

// The manager's state is kept in the hard disk part of the program's state
// (hdd/hdd_part.h).

// Fills hddState from the disk (status texts on the message line).
void readHddInfo();
// Free MB and percentage from total and used.
void hddRecomputeFree(HddState& st);
// The screen; returns when the user leaves it.
void hddManager();

// The action menu for an entry: HDD_ACT_* or -1.
int hddActionMenu(const HddPartition& entry);
// Which actions the menu offers for the entry.
void hddMenuEnabled(const HddPartition& entry, bool enabled[kHddActions]);

// The size chooser from minimumMb: the MB chosen or -1.
int selectPartitionSize(int minimumMb);
// The chooser's value after one press.
int partitionSizeStep(int value, int minimumMb, uint32_t pressed);

// The partition actions; each shows its progress and result texts. Results:
// >= 0 done (or nothing to do), negative the failure.
int createPartition(const char* name, int sizeMb);
int removePartition(int index);
int renamePartition(int index, const char* newName);
int expandPartition(int index, int extraMb);
int formatHdd();

// True for a name the partition table can hold: 1 to 31 printable ASCII
// bytes, no ',' or '/', no leading space, neither "." nor "..".
bool hddValidName(const char* name);
// Makes requested unique among count names: walking them in order, each time
// one equals the candidate, the candidate becomes the requested name with 1,
// 2, ... appended; walks again until one walk meets no equal name. Fails
// (false) when a candidate of maxLength bytes or more is taken.
bool hddUniqueName(const char* const* names, int count, const char* requested, int maxLength, char* out,
                   int outSize);

// Shows text in a dialog box until any button is pressed.
void showReportAndWait(const char* text);
// The result text on the message line for 1500 ms.
void hddHoldMessage(const char* text);

// Drawing: the whole screen for the selection and first visible line.
void drawHddManager(int selection, int firstVisible);
// The usage chart: 360 radial lines around (cx, cy).
void drawUsageChart(int cx, int cy, int radiusX, int radiusY, int percent);
// Lines of the partition list on one page.
int hddLinesPerPage();
