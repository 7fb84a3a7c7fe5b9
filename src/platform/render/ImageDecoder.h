#pragma once
// Image files to textures. PNG files are decoded here (render/PngDecoder.h); the backend
// installs the decoder for the other formats and the PNG kinds left to it. Decoding is safe on
// worker threads, so asset loads decode off the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/render/Texture.h"

namespace engine {
class AssetLoader;
}

namespace render {

// Returns null when the bytes are no image it can read.
using ImageDecoder =
    std::function<std::shared_ptr<Texture>(std::span<const std::uint8_t>, const std::string&)>;

void SetImageDecoder(ImageDecoder decoder);
bool HasImageDecoder();

// Null (and an error line naming the image) when it cannot be decoded, or when it is larger
// than the game decodes (render::CheckImageSize).
std::shared_ptr<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const std::string& name);

// Reads and decodes on the loader's workers; `done` gets the texture, or null, on the main
// thread.
void LoadTextureAsync(engine::AssetLoader& loader, const std::string& address,
                      std::function<void(std::shared_ptr<Texture>)> done);

}  // namespace render
