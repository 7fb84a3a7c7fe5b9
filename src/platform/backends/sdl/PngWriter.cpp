/*
 * Checks a block of RGBA rows, wraps it in an SDL surface and has SDL_image write it out, logging
 * a failure and returning false.
 */
#include "platform/backends/sdl/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Log.h"

namespace backends {

bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width,
              int height) {
    // The cast makes the product a size_t, so it does not overflow int; 540 by 960 needs 2,073,600
    // bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        engine::Log::Error("Cannot write " + file.string() + ": no picture");
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The surface borrows the pixels without copying them, so `rgba` must stay alive until the
    // surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log::Error("Cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!saved) engine::Log::Error("Cannot write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace backends
