/*
 * Readies the disc for "cdfs:" access. prepareDiscAccess loads modules and flushes the folder
 * cache, and discReadable polls until the drive is ready, accepting only disc types from PS1 CD to
 * PS2 DVD.
 */
#include "fs/disc_access.h"

#include "core/disc.h"
#include "core/modules.h"
#include "platform/cdvd.h"
#include "platform/clock.h"

namespace {

constexpr int kReadyPolls = 50;  // 50 polls, 10 ms apart: at most 500 ms
constexpr uint64_t kReadyPollMicros = 10000;

}  // namespace

void prepareDiscAccess() {
  loadCdvdModules();
  cdfsFlushCache();
  cdfsDiskReady(0);
}

bool discReadable() {
  for (int poll = 0; cdDiskReady(1) < CDVD_READY && poll < kReadyPolls; poll++) {
    if (cdGetDiskType() == CDVD_TYPE_NODISC) return false;
    platformWaitMicros(kReadyPollMicros);
  }
  const int type = cdGetDiskType();
  if (type == CDVD_TYPE_NODISC) return false;
  // Any other disc type runs the disc poll once and is refused.
  if (type < CDVD_TYPE_PS1CD || type > CDVD_TYPE_PS2DVD) {
    pollDiscType();
    return false;
  }
  return true;
}
