// The program-loader stage as the main program carries it: the bytes of its
// executable, generated at build time from the stage built out of this folder.
#pragma once
#include <cstdint>
#include <span>

extern const unsigned char varrowLoaderImage[];
extern const unsigned int varrowLoaderImageSize;

inline std::span<const uint8_t> loaderImage() { return {varrowLoaderImage, varrowLoaderImageSize}; }
