#pragma once
// SDL_image as the image decoder and SDL_ttf as the text rasterizer, for the program's life.
// Neither needs a display, so the headless backend draws the same text and pictures as the
// window. One instance at a time.
#include <memory>

namespace backends {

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
