#pragma once
// Internal to the SDL backend: writes RGBA rows (top row first) as a PNG through SDL_image.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace backends {

bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width,
              int height);

}  // namespace backends
