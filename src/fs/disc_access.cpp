#include "fs/disc_access.h"

#include "launch/modules.h"

void prepareDiscAccess() {
  loadCdvdModules();
}
