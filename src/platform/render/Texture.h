#pragma once
// Decoded pixels, rows top to bottom. Backends upload them lazily and key their copies by `id`,
// so a texture is never uploaded twice.
//
// Pixels are RGBA8 in `rgba`, or, for large pictures of few colours (the stage atlases' flat
// art: a few thousand colours over millions of pixels), an index into `palette` per pixel in
// `indices`: the same picture, exactly, in half the memory. Read either through Texel/CopyRow.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixelAllocator.h"

namespace render {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t, PixelAllocator<std::uint8_t>> rgba;
    std::vector<std::uint32_t> palette;  // RGBA bytes in memory order, four to an entry
    std::vector<std::uint16_t, PixelAllocator<std::uint16_t>> indices;
    std::string name;
    std::uint64_t id = NextId();
    // Bump after changing the pixels in place, so backends upload them again.
    int revision = 0;

    bool indexed() const { return !palette.empty(); }
    // Every pixel is there, in one form or the other.
    bool complete() const {
        const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (width <= 0 || height <= 0) return false;
        return indexed() ? indices.size() >= n : rgba.size() >= n * 4;
    }
    // The RGBA bytes of one pixel; the texture must be complete.
    const std::uint8_t* Texel(int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x);
        return indexed() ? reinterpret_cast<const std::uint8_t*>(&palette[indices[i]])
                         : rgba.data() + i * 4;
    }
    // Row y as RGBA bytes into `out` (width * 4 bytes).
    void CopyRow(int y, std::uint8_t* out) const {
        const std::size_t w = static_cast<std::size_t>(width);
        const std::size_t start = static_cast<std::size_t>(y) * w;
        if (!indexed()) {
            std::memcpy(out, rgba.data() + start * 4, w * 4);
            return;
        }
        for (std::size_t x = 0; x < w; ++x)
            std::memcpy(out + x * 4, &palette[indices[start + x]], 4);
    }
    // What the pixels take in memory.
    std::size_t pixelBytes() const {
        return rgba.size() + indices.size() * sizeof(std::uint16_t) +
               palette.size() * sizeof(std::uint32_t);
    }

    static std::uint64_t NextId();
};

}  // namespace render
