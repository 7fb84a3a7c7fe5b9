#pragma once
// SDL surfaces to our textures (SDL backend only).
#include <memory>
#include <string>

#include "platform/render/Texture.h"

struct SDL_Surface;

namespace backends {

// Converts any surface to RGBA8 rows and frees it; null when there is none or it cannot be
// converted.
std::shared_ptr<render::Texture> TextureFromSurface(SDL_Surface* surface, std::string name = {});

}  // namespace backends
