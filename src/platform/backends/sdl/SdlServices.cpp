#include "platform/backends/sdl/SdlServices.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

#include "platform/backends/sdl/SdlTextRasterizer.h"
#include "platform/backends/sdl/SurfaceTexture.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageDecoder.h"

#if defined(__SANITIZE_ADDRESS__)
// Leaks inside third-party libraries that we cannot free, for LeakSanitizer builds only:
// SDL keeps an error buffer per thread that set an error and frees it only for its own threads
// (our asset workers decode with SDL_image and SDL_mixer), and libdbus, which SDL loads for the
// desktop session, keeps a connection cache for the process's life.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so\n"
           "leak:libdbus-1.so\n";
}
#endif

namespace backends {

std::shared_ptr<render::Texture> DecodeWithSdlImage(std::span<const std::uint8_t> bytes,
                                                    const std::string& /*name*/) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    return TextureFromSurface(loaded);
}

struct SdlServices::Impl {
    bool image = false;
    bool ttf = false;
    std::unique_ptr<SdlTextRasterizer> text;
};

SdlServices::SdlServices() : m_impl(std::make_unique<Impl>()) {
    m_impl->image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!m_impl->image)
        engine::Log::Error(std::string("SDL_image cannot read PNG: ") + IMG_GetError() +
                           "; pictures are not drawn");
    render::SetImageDecoder(DecodeWithSdlImage);

    m_impl->ttf = TTF_Init() == 0;
    if (!m_impl->ttf) {
        engine::Log::Error(std::string("SDL_ttf failed to start: ") + TTF_GetError() +
                           "; text is not drawn");
        return;
    }
    if (!FcInit()) engine::Log::Error("fontconfig failed to start; fonts may not be found");
    m_impl->text = std::make_unique<SdlTextRasterizer>();
    render::SetTextRasterizer(m_impl->text.get());
}

SdlServices::~SdlServices() {
    render::SetTextRasterizer(nullptr);
    render::SetImageDecoder(nullptr);
    m_impl->text.reset();
    if (m_impl->ttf) TTF_Quit();
    if (m_impl->image) IMG_Quit();
    FcFini();
    // Last of the SDL users to go (the app makes it first): SDL's own tables are freed here.
    SDL_Quit();
}

}  // namespace backends
