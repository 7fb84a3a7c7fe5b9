#pragma once
// SDL_image as the image decoder and SDL_ttf as the text rasterizer, for the program's life.
// Neither needs a display, so the headless backend draws the same text and pictures as the
// window. One instance at a time.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/render/Texture.h"

namespace backends {

// SDL_image's decoding, the one installed for what render::DecodeImage leaves to the backend.
std::shared_ptr<render::Texture> DecodeWithSdlImage(std::span<const std::uint8_t> bytes,
                                                    const std::string& name);

class SdlServices {
public:
    SdlServices();
    ~SdlServices();
    SdlServices(const SdlServices&) = delete;
    SdlServices& operator=(const SdlServices&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace backends
