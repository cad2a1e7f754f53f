// Disc recognition: the drive's disc type with the ESR refinement and the names
// the launcher shows for it.
#pragma once
#include "core/globals.h"

enum : int { DISC_TYPE_ESR_OFF = 0x15, DISC_TYPE_ESR_ON = 0x16 };
enum : int { DISC_KIND_NONE = 0, DISC_KIND_PS1 = 1, DISC_KIND_PS2 = 2 };

// The drive's type at the last poll, the one before it, and the refined type
// are kept in the core's part of the program's state (core/core_state.h).

struct DiscTypeName {
  int code;
  const char* name;
};
constexpr int kDiscTypeCount = 16;
extern const DiscTypeName kDiscTypeNames[kDiscTypeCount];
// The table index whose code is `code`; 0 ("!") for an unknown code.
int discTypeIndex(int code);

// The drive's raw disc type (the CD/DVD modules are loaded first).
int discTypeQuery();
// One poll: updates the raw and previous types, returns the refined type and
// stops the disc.
int pollDiscType();
// 1 when sector 14 carries the ESR mark, 0 when not, -1 when it could not be read.
int Check_ESR_Disc();
// The disc's SYSTEM.CNF is read by launch/system_cnf.h.
