// The disc ("cdfs:") through the disc file system's folder service.
#include "fs/listing.h"

int listDisc(const char*, DirEntry*) { return 0; }
