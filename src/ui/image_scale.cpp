// Area-averaging scaler and quarter turns for 24-bit pixel buffers.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/image.h"

namespace {

// The shifts by 24 in the scalers divide by kOne squared.
constexpr int64_t kOne = 4096;  // 1.0 in the weights' fixed point

// One step along an axis: the part of the current pixel (w0) and of the next
// one (w1); w1 is -1 when the step ends exactly on a pixel boundary.
struct Weight {
  // This is the pixel's share of the current result pixel (when shrinking) or of the current
  // source pixel (when enlarging), out of kOne.
  int w0;
  int w1;
};

// The weights of one axis from source size s to result size d: one entry per
// pixel of the larger side.
std::vector<Weight> weightTable(int s, int d) {
  // Equal sizes count as shrinking.
  const bool shrink = d <= s;
  const int count = shrink ? s : d;
  const int other = shrink ? d : s;
  const int base = shrink ? count : other;
  // When shrinking, a pixel that falls wholly inside one result pixel gives it other/count of
  // kOne.
  const int unit = shrink ? int(other * kOne / count) : int(kOne);
  std::vector<Weight> table(static_cast<size_t>(count));
  int carry = 0;
  // Carry is the progress, in units of other, into the current pixel of the smaller side; for 3 to
  // 2 the table is {2730,0}, {1365,1365}, {2730,-1}.
  for (int i = 0; i < count; ++i) {
    const int step = other + carry;
    Weight& w = table[size_t(i)];
    if (step > count) {
      w.w0 = int((count - carry) * kOne / base);
      w.w1 = int((step - count) * kOne / base);
      carry = step - count;
    } else {
      w.w0 = unit;
      w.w1 = 0;
      if (step == count) {
        w.w1 = -1;
        carry = 0;
      } else {
        carry = step;
      }
    }
  }
  return table;
}

// Each source pixel is added, with its weight, into the result pixel it falls in, and into the
// next column and row when it straddles a boundary.
void shrinkImage(const uint8_t* src, int sw, int sh, uint8_t* out, int width, int height) {
  const std::vector<Weight> wx = weightTable(sw, width), wy = weightTable(sh, height);
  const int srcStride = imageRowBytes(sw), outStride = imageRowBytes(width);
  // Sums of the current result row and of the next one.
  std::vector<uint32_t> current(size_t(width + 1) * 3, 0), next(size_t(width + 1) * 3, 0);
  int outRow = 0;
  for (int y = 0; y < sh; ++y) {
    const uint32_t w0y = uint32_t(wy[size_t(y)].w0);
    const int w1y = wy[size_t(y)].w1;
    const uint8_t* p = src + size_t(y) * size_t(srcStride);
    int col = 0;
    for (int x = 0; x < sw; ++x, p += 3) {
      const uint32_t w0x = uint32_t(wx[size_t(x)].w0);
      const int w1x = wx[size_t(x)].w1;
      uint32_t* here = &current[size_t(col) * 3];
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = p[c];
        // One term is at most 4096 x 4096 x 255, and the weights of a result pixel sum to about
        // kOne per axis, so the sums stay within 32 bits.
        here[c] += w0x * w0y * v;
        if (w1x > 0) here[3 + c] += uint32_t(w1x) * w0y * v;
        if (w1y > 0) {
          uint32_t* below = &next[size_t(col) * 3];
          below[c] += w0x * uint32_t(w1y) * v;
          if (w1x > 0) below[3 + c] += uint32_t(w1x) * uint32_t(w1y) * v;
        }
      }
      // The column advances when a source pixel reaches or crosses a result boundary, capped at
      // the last column.
      if (w1x != 0 && col < width - 1) ++col;
    }
    // A source row that ends a result row completes it; the next row's partial sums become the
    // current ones.
    if (w1y != 0) {
      if (outRow < height) {
        uint8_t* row = out + size_t(outRow) * size_t(outStride);
        for (int i = 0; i < width * 3; ++i) row[i] = uint8_t(current[size_t(i)] >> 24);
      }
      ++outRow;
      current.swap(next);
      std::fill(next.begin(), next.end(), 0u);
    }
  }
}

void enlargeImage(const uint8_t* src, int sw, int sh, uint8_t* out, int width, int height) {
  const std::vector<Weight> wx = weightTable(sw, width), wy = weightTable(sh, height);
  const int srcStride = imageRowBytes(sw), outStride = imageRowBytes(width);
  int r = 0;
  for (int y = 0; y < height; ++y) {
    const uint32_t w0y = uint32_t(wy[size_t(y)].w0);
    const int w1y = wy[size_t(y)].w1;
    // The second row is clamped at the bottom edge, as the second column is below.
    const int r1 = r + 1 < sh ? r + 1 : r;
    const uint8_t* row0 = src + size_t(r) * size_t(srcStride);
    const uint8_t* row1 = src + size_t(r1) * size_t(srcStride);
    uint8_t* dest = out + size_t(y) * size_t(outStride);
    int k = 0;
    for (int x = 0; x < width; ++x, dest += 3) {
      const uint32_t w0x = uint32_t(wx[size_t(x)].w0);
      const int w1x = wx[size_t(x)].w1;
      const int k1 = k + 1 < sw ? k + 1 : k;
      for (int c = 0; c < 3; ++c) {
        uint32_t v = w0x * w0y * row0[k * 3 + c];
        if (w1x > 0) v += uint32_t(w1x) * w0y * row0[k1 * 3 + c];
        if (w1y > 0) {
          v += w0x * uint32_t(w1y) * row1[k * 3 + c];
          if (w1x > 0) v += uint32_t(w1x) * uint32_t(w1y) * row1[k1 * 3 + c];
        }
        dest[c] = uint8_t(v >> 24);
      }
      if (w1x != 0 && k < sw - 1) ++k;
    }
    // The source row advances when the result row reaches or crosses a source boundary.
    if (w1y != 0 && r < sh - 1) ++r;
  }
}

}  // namespace

int imageResize(const uint8_t* source, int sw, int sh, uint8_t** result, int width, int height) {
  *result = nullptr;
  if (!source || sw <= 0 || sh <= 0 || width <= 0 || height <= 0) return 0;
  // Growing one side while shrinking the other is refused; callers split such a change into two
  // calls.
  if ((width > sw && height < sh) || (width < sw && height > sh)) return 0;
  size_t bytes = size_t(imageRowBytes(width)) * size_t(height);
  // The size is rounded up to a multiple of 128, as aligned_alloc requires for this alignment.
  bytes = (bytes + 127) & ~size_t(127);
  auto* out = static_cast<uint8_t*>(std::aligned_alloc(128, bytes));
  if (!out) return 0;
  // Zeroing gives the row padding bytes a defined value.
  std::memset(out, 0, bytes);
  // Equal sizes on both sides take the shrink path.
  if (width <= sw && height <= sh)
    shrinkImage(source, sw, sh, out, width, height);
  else
    enlargeImage(source, sw, sh, out, width, height);
  *result = out;
  return 1;
}

void imageRotate(const uint8_t* source, int width, int height, uint8_t* result, int rotation) {
  // The result has height columns and width rows.
  for (int i = 0; i < width; ++i) {
    // Each result row is height pixels long with no padding.
    uint8_t* out = result + size_t(i) * size_t(height) * 3;
    for (int j = 0; j < height; ++j, out += 3) {
      // Any rotation other than 1 reads as a counter-clockwise turn.
      const uint8_t* in = rotation == 1 ? source + (size_t(height - 1 - j) * size_t(width) + size_t(i)) * 3
                                        : source + (size_t(j) * size_t(width) + size_t(width - 1 - i)) * 3;
      out[0] = in[0], out[1] = in[1], out[2] = in[2];
    }
  }
}
