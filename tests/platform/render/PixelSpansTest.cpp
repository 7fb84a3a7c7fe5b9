/*
 * Compares the span routines, which handle many 32-bit pixels at once, with a plain blend worked
 * out one channel at a time. ReferenceOver is that yardstick: the first test holds BlendPixel to
 * it, the second holds BlendSpan and BlendColourSpan to it for a range of lengths, and the last
 * covers a colour with no alpha and with full alpha.
 */
#include "platform/render/PixelSpans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Channel 0 is the lowest byte and channel 3, the alpha, the highest.
std::uint32_t Channel(std::uint32_t pixel, int i) {
    return pixel >> (8 * i) & 0xffu;
}

// Straight alpha "over" one channel at a time, rounded to nearest.
std::uint32_t ReferenceOver(std::uint32_t src, std::uint32_t dst) {
    // Adding 127 before dividing by 255 rounds to nearest: 200 at alpha 128 over 0 gives (25600 +
    // 127) / 255 = 100.
    const std::uint32_t a = Channel(src, 3), inv = 255 - a;
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i)
        out |= ((Channel(src, i) * a + Channel(dst, i) * inv + 127) / 255) << (8 * i);
    // An opaque destination stays opaque: alpha 128 over 255 gives 128 + (255 * 127 + 127) / 255 =
    // 255. The sum cannot pass 255, so nothing is lost in the shift.
    return out | (a + (Channel(dst, 3) * inv + 127) / 255) << 24;
}

TEST(PixelSpansTest, BlendPixelIsExactForEveryAlphaAndTheExtremesOfEachChannel) {
    const std::uint32_t levels[] = {0, 1, 127, 128, 254, 255};
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t s : levels)
            for (std::uint32_t d : levels)
                for (std::uint32_t da : levels) {
                    // The channels carry different values, so a routine that mixes up their
                    // positions is caught.
                    const std::uint32_t src = s | (255 - s) << 8 | s << 16 | a << 24;
                    const std::uint32_t dst = d | (255 - d) << 8 | (d ^ 0x55) << 16 | da << 24;
                    ASSERT_EQ(render::BlendPixel(src, dst), ReferenceOver(src, dst))
                        << std::hex << src << " over " << dst;
                }
}

// Every length from empty through several vector widths, so the tails are covered too.
TEST(PixelSpansTest, SpansMatchPixelByPixelBlendingAtEveryLength) {
    std::mt19937 random(7);
    for (std::size_t n = 0; n <= 27; ++n) {
        std::vector<std::uint32_t> src(n), dst(n + 1);
        // Runs wholly opaque and wholly clear among the mixed ones.
        for (std::size_t i = 0; i < n; ++i) {
            // Alpha changes every four pixels: 0 to 3 opaque, 4 to 7 clear, 8 to 11 random, then
            // opaque again from 12.
            const std::uint32_t alpha[3] = {0xff000000u, 0,
                                            static_cast<std::uint32_t>(random()) & 0xff000000u};
            src[i] = (static_cast<std::uint32_t>(random()) & 0x00ffffffu) | alpha[i / 4 % 3];
        }
        for (auto& p : dst) p = random();
        // dst has one pixel more than the span, and its value is kept to show a write past the
        // end.
        const std::uint32_t guard = dst[n];
        src.push_back(0);

        std::vector<std::uint32_t> blended = dst;
        render::BlendSpan(blended.data(), src.data(), n);
        const std::uint32_t colour = 0x80336699u;
        std::vector<std::uint32_t> coloured = dst;
        render::BlendColourSpan(coloured.data(), colour, n);
        std::vector<std::uint32_t> filled = dst;
        render::FillSpan(filled.data(), colour, n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(blended[i], ReferenceOver(src[i], dst[i])) << n << " at " << i;
            EXPECT_EQ(coloured[i], ReferenceOver(colour, dst[i])) << n << " at " << i;
            EXPECT_EQ(filled[i], colour) << n << " at " << i;
        }
        // Nothing past the span is touched.
        EXPECT_EQ(blended[n], guard);
        EXPECT_EQ(coloured[n], guard);
        EXPECT_EQ(filled[n], guard);
    }
}

TEST(PixelSpansTest, ColourSpansOfNoAndFullAlphaKeepOrReplaceTheDestination) {
    std::vector<std::uint32_t> dst = {0x12345678u, 0x9abcdef0u, 0x0u, 0xffffffffu, 0x01020304u};
    const auto before = dst;
    // The colour is white under zero alpha, so a routine that ignored alpha would change the
    // pixels.
    render::BlendColourSpan(dst.data(), 0x00ffffffu, dst.size());
    EXPECT_EQ(dst, before);
    render::BlendColourSpan(dst.data(), 0xff102030u, dst.size());
    EXPECT_EQ(dst, std::vector<std::uint32_t>(5, 0xff102030u));
}

}  // namespace
