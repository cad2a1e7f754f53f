// Error-correcting code of the card's flash pages: three bytes of Hamming code for
// each 128-byte quarter of a 512-byte page, kept in the page's 16-byte spare area.
#pragma once
#include <cstdint>

namespace mcfs {

constexpr int kPageData = 512;
constexpr int kPageSpare = 16;
constexpr int kPageRaw = kPageData + kPageSpare;

// The three code bytes of one 128-byte chunk.
void eccChunk(const uint8_t* chunk, uint8_t out[3]);

// The spare area of a programmed page: four chunk codes, then four zero bytes.
void eccSpare(const uint8_t* data, uint8_t spare[kPageSpare]);

enum class EccCheck { Good, Corrected, Bad };

// Checks one chunk against its stored code and repairs a single flipped data bit.
EccCheck eccFixChunk(uint8_t* chunk, const uint8_t stored[3]);

// Checks a whole page in place. A page whose spare ends in the erase byte is not checked.
EccCheck eccFixPage(uint8_t* data, const uint8_t spare[kPageSpare]);

}  // namespace mcfs
