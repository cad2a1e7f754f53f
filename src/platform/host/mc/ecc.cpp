/*
 * Computes and checks the three-byte code of each 128-byte chunk. eccChunk folds a chunk into
 * column parities and the XOR of odd-parity byte indices. eccSpare lays four chunk codes into a
 * page's spare area. eccFixChunk and eccFixPage compare stored codes with fresh ones to tell good,
 * corrected or bad data.
 */
#include "platform/host/mc/ecc.h"

#include <bit>

namespace mcfs {
namespace {

int parity(unsigned v) { return std::popcount(v) & 1; }

}  // namespace

void eccChunk(const uint8_t* d, uint8_t out[3]) {
  // columns XORs all bytes for bit-position parities; lineA XORs the indices of bytes with odd
  // parity and lineB their complements, so one flipped bit in byte 5 changes lineA by 5 and lineB
  // by 0x7A.
  unsigned columns = 0, lineA = 0, lineB = 0;
  for (unsigned i = 0; i < 128; ++i) {
    columns ^= d[i];
    if (parity(d[i])) {
      lineA ^= i;
      lineB ^= i ^ 0x7F;
    }
  }
  unsigned c = parity(columns & 0x55) | parity(columns & 0x33) << 1 | parity(columns & 0x0F) << 2 |
               parity(columns & 0xAA) << 4 | parity(columns & 0xCC) << 5 | parity(columns & 0xF0) << 6;
  // All three code bytes are stored inverted and masked to the bits in use.
  out[0] = static_cast<uint8_t>(~c & 0x77);
  out[1] = static_cast<uint8_t>(~lineB & 0x7F);
  out[2] = static_cast<uint8_t>(~lineA & 0x7F);
}

void eccSpare(const uint8_t* data, uint8_t spare[kPageSpare]) {
  for (int k = 0; k < 4; ++k) eccChunk(data + k * 128, spare + k * 3);
  // Zeroing bytes 12 to 15 keeps spare[15] off 0xFF, the byte eccFixPage treats as an unprogrammed
  // page.
  for (int k = 12; k < 16; ++k) spare[k] = 0;
}

EccCheck eccFixChunk(uint8_t* chunk, const uint8_t stored[3]) {
  uint8_t e[3];
  eccChunk(chunk, e);
  unsigned d0 = (stored[0] ^ e[0]) & 0x77;
  unsigned d1 = (stored[1] ^ e[1]) & 0x7F;
  unsigned d2 = (stored[2] ^ e[2]) & 0x7F;
  if (d0 == 0 && d1 == 0 && d2 == 0) return EccCheck::Good;
  unsigned columnDiff = (d0 & 0x0F) ^ (d0 >> 4);
  // One flipped data bit makes the line differences complements and every column pair differ; then
  // d2 is the byte index and d0's upper bits the bit number.
  if ((d1 ^ d2) == 0x7F && columnDiff == 0x07) {
    chunk[d2] ^= static_cast<uint8_t>(1u << (d0 >> 4));
    return EccCheck::Corrected;
  }
  // A single differing code bit means the code itself was damaged, so the data stands as it is.
  if (std::popcount(d1 ^ d2) + std::popcount(columnDiff) == 1) return EccCheck::Corrected;
  return EccCheck::Bad;
}

EccCheck eccFixPage(uint8_t* data, const uint8_t spare[kPageSpare]) {
  if (spare[15] == 0xFF) return EccCheck::Good;
  EccCheck result = EccCheck::Good;
  for (int k = 0; k < 4; ++k) {
    EccCheck c = eccFixChunk(data + k * 128, spare + k * 3);
    // One bad chunk fails the page at once, though earlier chunks may already have been repaired
    // in place.
    if (c == EccCheck::Bad) return EccCheck::Bad;
    if (c == EccCheck::Corrected) result = EccCheck::Corrected;
  }
  return result;
}

}  // namespace mcfs
