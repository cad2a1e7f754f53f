// Disc recognition: the drive's disc type with the ESR refinement, the names
// the launcher shows for it, and the disc's SYSTEM.CNF.
#pragma once
#include "core/globals.h"

enum : int { DISC_TYPE_ESR_OFF = 0x15, DISC_TYPE_ESR_ON = 0x16 };
enum : int { DISC_KIND_NONE = 0, DISC_KIND_PS1 = 1, DISC_KIND_PS2 = 2 };

// The drive's type at the last poll, the one before it, and the refined type
// (the raw one, or an ESR type on the poll where a patched DVD came in).
extern int discRawType;
extern int discPrevRawType;
extern int discRefinedType;

struct DiscTypeName {
  int code;
  const char* name;
};
constexpr int kDiscTypeCount = 16;
extern const DiscTypeName kDiscTypeNames[kDiscTypeCount];
// The table index whose code is `code`; 0 ("!") for an unknown code.
int discTypeIndex(int code);

// The values of the last readSystemCnf ("???" when the disc had none).
extern char discBoot[kPathSize];
extern char discBoot2[kPathSize];
extern char discVer[10];

// The drive's raw disc type (the CD/DVD modules are loaded first).
int discTypeQuery();
// One poll: updates the raw and previous types, returns the refined type and
// stops the disc.
int pollDiscType();
// 1 when sector 14 carries the ESR mark, 0 when not, -1 when it could not be read.
int Check_ESR_Disc();
// Reads the disc's SYSTEM.CNF: DISC_KIND_PS2 with a BOOT2, DISC_KIND_PS1 with a
// BOOT or a known PlayStation disc without one, else DISC_KIND_NONE.
int readSystemCnf();
