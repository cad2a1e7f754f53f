// A new, empty PFS file system in a partition (zone size 8192), as the
// console's tools lay it down when a partition is created or the disk formatted.
#pragma once
#include "platform/host/hdd/pfs/volume.h"

struct ApaDisk;

namespace pfs {

// The pieces of the main partition at mainIndex: the main, then its subs in table order.
std::vector<Piece> piecesOf(const ApaDisk& disk, int mainIndex);

int mkfs(std::shared_ptr<ApaImage> image, const std::vector<Piece>& pieces, const uint8_t now[8]);

}  // namespace pfs
