/*
 * Copies an SDL surface into a render::Texture as tightly packed RGBA bytes, consuming the surface
 * on the way.
 */
#include "platform/backends/sdl/SurfaceTexture.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace backends {

std::shared_ptr<render::Texture> TextureFromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    // RGBA32 means the bytes R, G, B, A in memory order on either endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion does not leak it.
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<render::Texture>();
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->name = std::move(name);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    texture->rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Rows are copied one by one because SDL may pad them: at width 3 a row is 12 bytes, while the
    // pitch may be 16.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->rgba.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace backends
