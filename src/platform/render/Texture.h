#pragma once
// Decoded pixels, RGBA8, rows top to bottom. Backends upload them lazily and key their copies
// by `id`, so a texture is never uploaded twice.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixelAllocator.h"

namespace render {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t, PixelAllocator<std::uint8_t>> rgba;
    std::string name;
    std::uint64_t id = NextId();
    // Bump after changing `rgba` in place, so backends upload the pixels again.
    int revision = 0;

    static std::uint64_t NextId();
};

}  // namespace render
