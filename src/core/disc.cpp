// The disc-type poll, its table of names and the ESR test.
#include "core/disc.h"

#include <cstring>

#include "core/core_state.h"
#include "core/modules.h"
#include "platform/cdvd.h"
#include "platform/debug.h"

// Codes 0x15 and 0x16 are the ESR types that pollDiscType puts in place of a raw DVD type. Every
// other code maps a raw drive type to the name the launcher shows.
const DiscTypeName kDiscTypeNames[kDiscTypeCount] = {
    {0x00, "!"},          {0x01, "??"},           {0x02, "CD ?"},          {0x03, "DVD-SL ?"},
    {0x04, "DVD-DL ?"},   {0x05, "Unknown"},      {0x10, "PS1 CD"},        {0x11, "PS1 CDDA"},
    {0x12, "PS2 CD"},     {0x13, "PS2 CDDA"},     {0x14, "PS2 DVD"},       {0x15, "ESR DVD (off)"},
    {0x16, "ESR DVD (on)"}, {0xFD, "Audio CD"},   {0xFE, "Video DVD"},     {0xFF, "Unsupported"},
};

int discTypeIndex(int code) {
  for (int i = 0; i < kDiscTypeCount; ++i) {
    if (kDiscTypeNames[i].code == code) return i;
  }
  return 0;
}

int discTypeQuery() {
  loadCdvdModules();
  return cdGetDiskType();
}

int Check_ESR_Disc() {
  loadCdvdModules();
  // Static so that a whole sector buffer is not placed on the stack on each call.
  static uint8_t sector[CDVD_SECTOR_SIZE];
  const CdReadMode mode{5, CDVD_SPIN_NORMAL, 0, 0};
  // Reads one sector, number 14, in mode 5. A read that cannot be issued, or that ends with a
  // drive error, gives -1.
  if (!cdRead(14, 1, sector, &mode)) return -1;
  cdSync(0);
  if (cdGetError() != 0) return -1;
  // The mark is the four bytes "+NSR" at offset 37 of the sector.
  return std::memcmp(sector + 37, "+NSR", 4) == 0 ? 1 : 0;
}

int pollDiscType() {
  CoreState& core = coreState();
  core.discPrevRawType = core.discRawType;
  core.discRawType = discTypeQuery();
  core.discRefinedType = core.discRawType;
  // Sector 14 is read only on a poll where the raw type changed to a video DVD or PS2 DVD, so a
  // disc left in the drive is tested once.
  if (core.discRawType != core.discPrevRawType &&
      (core.discRawType == CDVD_TYPE_DVDVIDEO || core.discRawType == CDVD_TYPE_PS2DVD)) {
    int r = Check_ESR_Disc();
    dbgPrintf("Check_ESR_Disc => %d\n", r);
    // A marked PS2 DVD becomes ESR (on) and a marked video DVD becomes ESR (off). A failed read
    // (-1) keeps the raw type.
    if (r > 0) core.discRefinedType = core.discRawType == CDVD_TYPE_PS2DVD ? DISC_TYPE_ESR_ON : DISC_TYPE_ESR_OFF;
  }
  // Every poll stops the disc, whether or not it was tested.
  cdStop();
  cdSync(0);
  return core.discRefinedType;
}
