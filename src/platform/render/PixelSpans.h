#pragma once
// Runs of RGBA pixels (four bytes in memory order, red in the low byte of a little-endian word)
// filled and blended four at a time. The vector types are the compiler's portable ones, so the
// loops become SIMD on every target without target-specific code.
#include <cstddef>
#include <cstdint>

namespace render {

// Straight alpha "over", exact to the rounding of (x + 127) / 255 per channel: the result's
// alpha is a + dst * (255 - a) / 255, and a source alpha of 0 or 255 leaves the destination or
// the source exactly.
std::uint32_t BlendPixel(std::uint32_t src, std::uint32_t dst);
// dst[i] = src[i] over dst[i], for n pixels.
void BlendSpan(std::uint32_t* dst, const std::uint32_t* src, std::size_t n);
// One colour over n pixels.
void BlendColourSpan(std::uint32_t* dst, std::uint32_t colour, std::size_t n);
void FillSpan(std::uint32_t* dst, std::uint32_t pixel, std::size_t n);

}  // namespace render
