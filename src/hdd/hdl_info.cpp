// The game information service's client on the main processor.
#include "hdd/hdl_info.h"

#include <cstdio>
#include <cstring>

#include "core/language.h"
#include "hdd/hdd_manager.h"
#include "hdd/hdd_part.h"
#include "platform/debug.h"
#include "platform/hdd.h"
#include "ui/screen.h"

namespace {

// Up to 4096 binds are tried, and each failure is followed by a busy pause of 65536 loop rounds.
constexpr int kBindAttempts = 4096;
constexpr int kBindPauseRounds = 65536;
// These are the service's function numbers for the information request and the rename request.
constexpr int kInfoFunction = 4;
constexpr int kRenameFunction = 5;

void pauseBetweenAttempts() {
  // The volatile store keeps the loop from being dropped, so each pause really spends its rounds.
  volatile int sink = 0;
  for (int i = 0; i < kBindPauseRounds; ++i) sink = i;
  (void)sink;
}

}  // namespace

int bindHdlInfo() {
  for (int attempt = 0; attempt < kBindAttempts; ++attempt) {
    // Success sets the shared hdlBound flag, which hdlGetGameInfo and hdlRenameGame check before
    // every call.
    if (hdlServiceBind(kHdlInfoServer) == 0) {
      dbgPrintf("Hdl Info: EE Bind RPC Set.\n");
      hddPart().hdlBound = true;
      return 0;
    }
    pauseBetweenAttempts();
  }
  dbgPrintf("Hdl Info: EE Bind RPC Error.\n");
  return -1;
}

int hdlGetGameInfo(const char* partition, HdlGameInfo* info) {
  if (!hddPart().hdlBound) return -1;
  // Request and reply share one 64-byte-aligned buffer. Out go 32 name bytes plus the zero byte
  // left by the clearing (33). Back come a 4-byte result code and the 116-byte record, 120 bytes
  // in all.
  alignas(64) uint8_t buffer[128] = {};
  std::strncpy(reinterpret_cast<char*>(buffer), partition, 32);
  const int r = hdlServiceCall(kInfoFunction, buffer, 33, 4 + int(sizeof(HdlGameInfo)));
  // A negative call result is passed on unchanged. Otherwise the service's own code is returned.
  if (r < 0) return r;
  int32_t result;
  std::memcpy(&result, buffer, 4);
  // info is written only when the service reports 0, and is left untouched otherwise.
  if (result == 0) std::memcpy(info, buffer + 4, sizeof(HdlGameInfo));
  return result;
}

int hdlRenameGame(const char* partition, const char* oldName, const char* newName) {
  if (!hddPart().hdlBound) return -1;
  // The partition tells games of one name apart: only its game is renamed.
  alignas(64) uint8_t buffer[192] = {};
  // The old name sits at 0, the new name at 64 and the partition at 128. Each field is cut at 63
  // or 32 bytes and keeps a zero byte from the cleared buffer, so 128 + 33 bytes are sent and 4
  // come back.
  std::strncpy(reinterpret_cast<char*>(buffer), oldName, 63);
  std::strncpy(reinterpret_cast<char*>(buffer) + 64, newName, 63);
  std::strncpy(reinterpret_cast<char*>(buffer) + 128, partition, 32);
  const int r = hdlServiceCall(kRenameFunction, buffer, 128 + 33, 4);
  if (r < 0) return r;
  int32_t result;
  std::memcpy(&result, buffer, 4);
  return result;
}

int renameHdlGame(HddPartition& entry, const char* newName) {
  statusShow(lang(198));
  // The status text is shown first. A name equal to the current one sends nothing and counts as
  // success.
  if (std::strcmp(newName, entry.game.name) == 0) return 0;
  // Every game on the disk counts, not only those whose information is shown:
  // the service renames the first game of the old name it finds.
  static HdlGameInfo others[kHddTableSize];
  // These arrays are static so the table-sized arrays stay off the stack. others is indexed by
  // table position, names by count.
  static const char* names[kHddTableSize];
  int count = 0;
  for (int i = 0; i < hddState().count; ++i) {
    const HddPartition& p = hddState().table[i];
    // Shown games already hold their name. Hidden games are asked of the service, and any it
    // cannot answer are left out of the uniqueness check.
    if (p.type == HDD_KIND_GAME_SHOWN) {
      names[count++] = p.game.name;
    } else if (p.type == HDD_KIND_GAME && hdlGetGameInfo(p.name, &others[i]) == 0) {
      names[count++] = others[i].name;
    }
  }
  char unique[sizeof entry.game.name];
  // When hddUniqueName fails, the failure text (string 200) is held and nothing is sent to the
  // service.
  if (!hddUniqueName(names, count, newName, kHdlGameNameMax, unique, sizeof unique)) {
    hddHoldMessage(lang(200));
    return -1;
  }
  const int r = hdlRenameGame(entry.name, entry.game.name, unique);
  if (r == 0) {
    // Only after the service reports success does the entry take the unique name, so the table
    // stays in step with the disk.
    std::snprintf(entry.game.name, sizeof entry.game.name, "%s", unique);
    hddHoldMessage(lang(199));
    return 0;
  }
  char report[256];
  // The report shows the old name, the unique name and the service's code, and is shown before the
  // failure text is held.
  std::snprintf(report, sizeof report, "HdlRenameGame(\"%s\",\n  \"%s\")\n=> %d", entry.game.name, unique, r);
  showReportAndWait(report);
  hddHoldMessage(lang(200));
  return r;
}
