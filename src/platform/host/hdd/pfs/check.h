// The consistency check of a PFS file system: every zone in use belongs to
// exactly one inode or to the file system's own structures, the bitmaps say
// so bit for bit, directory entries are sound and point at live inodes,
// sizes agree with segments, the journal is empty.
#pragma once
#include <string>
#include <vector>

#include "platform/host/hdd/pfs/volume.h"

namespace pfs {

// The problems found (none: consistent). Reads only.
std::vector<std::string> check(std::shared_ptr<ApaImage> image, const std::vector<Piece>& pieces);

}  // namespace pfs
