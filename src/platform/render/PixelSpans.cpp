#include "platform/render/PixelSpans.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace render {
namespace {

using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
constexpr std::size_t LANES = 4;

U32x4 Load(const std::uint32_t* p) {
    U32x4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void Store(std::uint32_t* p, U32x4 v) {
    std::memcpy(p, &v, sizeof v);
}

// Red and blue, then green and alpha, sit in 16-bit lanes, so one 16-bit multiply per lane
// blends two channels: s * a + d * (255 - a) + 128 stays below 65536, and
// (x + (x >> 8)) >> 8 is exactly (x + 127) / 255 for such x. The source's alpha lane counts as
// 255, which gives a + d * (255 - a) / 255.
[[gnu::always_inline]] inline U32x4 Over(U32x4 s, U32x4 d) {
    const U32x4 a = s >> 24;
    const U16x8 alpha = std::bit_cast<U16x8>(a | (a << 16));
    const U16x8 inverse = 255 - alpha;
    const U16x8 sourceRb = std::bit_cast<U16x8>(s & 0x00ff00ffu);
    const U16x8 sourceGa = std::bit_cast<U16x8>(((s >> 8) & 0xffu) | 0x00ff0000u);
    U16x8 rb = sourceRb * alpha + std::bit_cast<U16x8>(d & 0x00ff00ffu) * inverse + 128;
    U16x8 ga = sourceGa * alpha + std::bit_cast<U16x8>((d >> 8) & 0x00ff00ffu) * inverse + 128;
    rb = (rb + (rb >> 8)) >> 8;
    ga = (ga + (ga >> 8)) >> 8;
    return std::bit_cast<U32x4>(rb) | (std::bit_cast<U32x4>(ga) << 8);
}

// The last n < LANES pixels, through the same arithmetic.
template <typename Blend>
void Tail(std::uint32_t* dst, std::size_t n, Blend blend) {
    std::uint32_t buffer[LANES] = {};
    std::copy_n(dst, n, buffer);
    Store(buffer, blend(Load(buffer)));
    std::copy_n(buffer, n, dst);
}

}  // namespace

std::uint32_t BlendPixel(std::uint32_t src, std::uint32_t dst) {
    return Over(U32x4{} + src, U32x4{} + dst)[0];
}

void BlendSpan(std::uint32_t* dst, const std::uint32_t* src, std::size_t n) {
    std::size_t i = 0;
    for (; i + LANES <= n; i += LANES) {
        // Pictures are mostly wholly opaque or wholly clear: such runs need no arithmetic.
        std::uint64_t pair[2];
        std::memcpy(pair, src + i, sizeof pair);
        constexpr std::uint64_t ALPHAS = 0xff000000ff000000u;
        if ((pair[0] & pair[1] & ALPHAS) == ALPHAS) {
            std::memcpy(dst + i, src + i, sizeof pair);
        } else if (((pair[0] | pair[1]) & ALPHAS) != 0) {
            Store(dst + i, Over(Load(src + i), Load(dst + i)));
        }
    }
    if (i == n) return;
    std::uint32_t source[LANES] = {};
    std::copy_n(src + i, n - i, source);
    Tail(dst + i, n - i, [&](U32x4 d) { return Over(Load(source), d); });
}

void BlendColourSpan(std::uint32_t* dst, std::uint32_t colour, std::size_t n) {
    const std::uint32_t alpha = colour >> 24;
    if (alpha == 0) return;
    if (alpha == 255) {
        FillSpan(dst, colour, n);
        return;
    }
    const U32x4 s = U32x4{} + colour;
    std::size_t i = 0;
    for (; i + LANES <= n; i += LANES) Store(dst + i, Over(s, Load(dst + i)));
    if (i < n) Tail(dst + i, n - i, [&](U32x4 d) { return Over(s, d); });
}

void FillSpan(std::uint32_t* dst, std::uint32_t pixel, std::size_t n) {
    const U32x4 v = U32x4{} + pixel;
    std::size_t i = 0;
    for (; i + LANES <= n; i += LANES) Store(dst + i, v);
    std::fill(dst + i, dst + n, pixel);
}

}  // namespace render
