// Temporary bodies until the memory-card library lands: no card answers.
#include "platform/mcserv.h"

int mcInit(int) { return 0; }
int mcGetInfo(int, int, int* type, int*, int*) {
  if (type) *type = MC_TYPE_NONE;
  return -10;
}
int mcGetDir(int, int, const char*, unsigned, int, McTable*) { return -10; }
int mcMkDir(int, int, const char*) { return -10; }
int mcDelete(int, int, const char*) { return -10; }
int mcSetFileInfo(int, int, const char*, const McTable*, unsigned) { return -10; }
int mcSync(int, int*, int*) { return -1; }
