/*
 * Cuts the input into patch records and hands each one to a callback with an absolute offset.
 * patchImage uses this to write into an in-memory image.
 */
#include "support/patches.h"

#include <algorithm>

namespace fuzz {

void forEachPatch(std::span<const uint8_t> input, std::span<const Area> areas,
                  const std::function<void(uint64_t, std::span<const uint8_t>)>& write) {
  if (areas.empty()) return;
  size_t pos = 0;
  // A trailing partial header of fewer than five bytes is ignored. For example, with 3 areas, 02
  // 10 00 00 04 picks area 2 at offset 16 modulo its size and takes 4 bytes.
  while (pos + 5 <= input.size()) {
    const Area& area = areas[input[pos] % areas.size()];
    const uint64_t within = uint64_t(input[pos + 1]) | uint64_t(input[pos + 2]) << 8 | uint64_t(input[pos + 3]) << 16;
    // The length is clamped to the bytes that remain in the input.
    const size_t length = std::min<size_t>(input[pos + 4], input.size() - pos - 5);
    pos += 5;
    // A zero-sized area uses up the record but writes nothing.
    if (area.size > 0) write(area.start + within % area.size, input.subspan(pos, length));
    pos += length;
  }
}

void patchImage(std::span<const uint8_t> input, std::span<const Area> areas, std::vector<uint8_t>* image) {
  forEachPatch(input, areas, [&](uint64_t offset, std::span<const uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size() && offset + i < image->size(); ++i) (*image)[offset + i] = bytes[i];
  });
}

}  // namespace fuzz
