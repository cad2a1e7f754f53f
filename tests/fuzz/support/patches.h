// Fuzz inputs as edits of a known-good image, so that a few bytes reach deep
// into a structure instead of failing its first check. The input is a run of
// records [area:1][offset:3, little-endian][length:1][bytes]; the area picks
// one of the image's places of interest and the offset is taken modulo its size.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace fuzz {

struct Area {
  uint64_t start = 0;
  uint64_t size = 0;
};

// Calls write(offset, bytes) for each record, in order; records cut short by
// the end of the input are applied as far as they go.
void forEachPatch(std::span<const uint8_t> input, std::span<const Area> areas,
                  const std::function<void(uint64_t offset, std::span<const uint8_t> bytes)>& write);

// Applies the records to an image in memory (bytes past its end are dropped).
void patchImage(std::span<const uint8_t> input, std::span<const Area> areas, std::vector<uint8_t>* image);

}  // namespace fuzz
