// The hard-disk game information service: game records built from the game
// headers of the disk's game partitions, and the renaming of a game.
#include <cstring>
#include <vector>

#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/hdd.h"
#include "platform/host/hdd/disk.h"
#include "platform/iop.h"

namespace {

constexpr int kRecordSize = 116;

struct GameRecord {
  char partition[33];
  char game[65];
  char startup[13];
  uint8_t flags;
  int32_t discType;
  uint32_t headerLba;  // the game header's sector
};

void copyText(char* out, size_t outSize, const uint8_t* in, size_t inSize) {
  size_t n = strnlen(reinterpret_cast<const char*>(in), inSize);
  if (n > outSize - 1) n = outSize - 1;
  std::memset(out, 0, outSize);
  std::memcpy(out, in, n);
}

// Every game on the disk; -1 when the disk cannot be read, -5 when one game
// header cannot be (the whole list fails then).
int readGames(ApaImage* image, std::vector<GameRecord>* games) {
  ApaDisk disk;
  if (hddLoadFormatted(image, &disk) < 0) return -1;
  for (const ApaBlock& h : disk.chain) {
    if (h.type() != APA_TYPE_HDL || h.flags() != 0) continue;
    GameRecord g{};
    uint8_t header[1024];
    g.headerLba = h.start() + kApaGameHeaderSector;
    if (h.length() < kApaGameHeaderSector + 2 || image->read(g.headerLba, 2, header) != 0) return FIO_EIO;
    copyText(g.partition, sizeof g.partition, &h.b[16], 32);
    copyText(g.game, sizeof g.game, header + 8, 128);
    copyText(g.startup, sizeof g.startup, header + 172, 60);
    g.flags = header[168];
    g.discType = header[236] == 0x14 ? 1 : 0;
    games->push_back(g);
  }
  return 0;
}

void putRecord(const GameRecord& g, uint8_t* out) {
  std::memset(out, 0, kRecordSize);
  std::memcpy(out, g.partition, 33);
  std::memcpy(out + 33, g.game, 65);
  std::memcpy(out + 98, g.startup, 13);
  out[111] = g.flags;
  std::memcpy(out + 112, &g.discType, 4);
}

int32_t getGameInfo(const uint8_t* request, uint8_t* record) {
  ApaImage image;
  std::vector<GameRecord> games;
  int r = readGames(&image, &games);
  if (r < 0) return r;
  char name[33];
  copyText(name, sizeof name, request, 33);
  for (const GameRecord& g : games) {
    if (std::strcmp(g.partition, name) == 0) {
      putRecord(g, record);
      return 0;
    }
  }
  return -3;
}

// The game to rename: the one in the named partition, when its name is still
// the current one; without a partition, the only game of the current name
// (games installed from several discs often share one, and a name that is
// not unique must never rename another game than the one meant).
const GameRecord* gameToRename(const std::vector<GameRecord>& games, const char* current, const char* partition) {
  const GameRecord* found = nullptr;
  for (const GameRecord& g : games) {
    if (partition[0] && std::strcmp(g.partition, partition) != 0) continue;
    if (std::strcmp(g.game, current) != 0) continue;
    if (found) return nullptr;
    found = &g;
  }
  return found;
}

int32_t renameGame(const uint8_t* request, const uint8_t* partitionField) {
  ApaImage image;
  std::vector<GameRecord> games;
  int r = readGames(&image, &games);
  if (r < 0) return r;
  char current[65], wanted[65], partition[33] = "";
  copyText(current, sizeof current, request, 64);
  copyText(wanted, sizeof wanted, request + 64, 64);
  if (partitionField) copyText(partition, sizeof partition, partitionField, 33);
  const GameRecord* g = gameToRename(games, current, partition);
  if (!g) return -3;
  dbgPrintf("Renaming Game %s To %s.\n", current, wanted);
  uint8_t header[1024];
  if ((r = image.read(g->headerLba, 2, header)) < 0) return r;
  std::memset(header + 8, 0, 128);
  std::memcpy(header + 8, wanted, std::strlen(wanted));
  if ((r = image.write(g->headerLba, 2, header)) < 0) return r;
  return image.flush();
}

}  // namespace

int hdlServiceBind(uint32_t server) {
  return server == kHdlInfoServer && iopDriverLoaded("HDLDSVR") ? 0 : FIO_ENODEV;
}

int hdlServiceCall(int function, void* buffer, int sendSize, int receiveSize) {
  if (!iopDriverLoaded("HDLDSVR")) return FIO_ENODEV;
  if (!buffer) return FIO_EINVAL;
  auto* buf = static_cast<uint8_t*>(buffer);
  int32_t result;
  switch (function) {
    case 4: {
      if (sendSize < 1 || receiveSize < 4 + kRecordSize) return FIO_EINVAL;
      uint8_t request[33] = {};
      std::memcpy(request, buf, sendSize < 33 ? sendSize : 33);
      uint8_t record[kRecordSize] = {};
      result = getGameInfo(request, record);
      std::memcpy(buf + 4, record, kRecordSize);
      break;
    }
    case 5: {
      if (sendSize < 128 || receiveSize < 4) return FIO_EINVAL;
      result = renameGame(buf, sendSize >= 128 + 33 ? buf + 128 : nullptr);
      break;
    }
    default: return FIO_EINVAL;
  }
  std::memcpy(buf, &result, 4);
  return 0;
}
