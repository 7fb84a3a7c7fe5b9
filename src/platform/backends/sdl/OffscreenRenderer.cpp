#include "platform/backends/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include <cstring>

#include "platform/backends/sdl/PngWriter.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/engine/Log.h"

namespace backends {

namespace {

// Stands in when the surface could not be made, so callers never hold a dangling renderer.
class NullRenderer final : public render::Renderer {
public:
    void BeginFrame(int, int) override {}
    void Clear(render::Color, const render::Rect&) override {}
    void SetClip(const render::Rect*) override {}
    void DrawGeometry(const render::Texture*, std::span<const render::Vertex>,
                      std::span<const int>) override {}
    void EndFrame() override {}
};

}  // namespace

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    NullRenderer null;

    ~Impl() {
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    Resize(width, height);
}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Resize(int width, int height) {
    m_impl = std::make_unique<Impl>();
    m_width = width > 0 ? width : 1;
    m_height = height > 0 ? height : 1;
    m_impl->surface =
        SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_impl->surface) m_impl->sdlRenderer = SDL_CreateSoftwareRenderer(m_impl->surface);
    if (!m_impl->sdlRenderer) {
        engine::Log::Error(std::string("Cannot make the off-screen picture: ") + SDL_GetError());
        return;
    }
    m_impl->renderer = std::make_unique<SdlRenderer>(m_impl->sdlRenderer);
}

bool OffscreenRenderer::ok() const {
    return m_impl && m_impl->renderer;
}

render::Renderer& OffscreenRenderer::renderer() {
    if (ok()) return *m_impl->renderer;
    return m_impl->null;
}

std::vector<std::uint8_t> OffscreenRenderer::ReadPixels() const {
    if (!ok()) return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(m_width) * m_height * 4);
    // The software renderer batches its commands; what is queued lands on the surface now.
    SDL_RenderFlush(m_impl->sdlRenderer);
    SDL_Surface* s = m_impl->surface;
    SDL_LockSurface(s);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(
            rgba.data() + static_cast<std::size_t>(y) * m_width * 4,
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
            static_cast<std::size_t>(m_width) * 4);
    SDL_UnlockSurface(s);
    return rgba;
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) const {
    return WritePng(file, ReadPixels(), m_width, m_height);
}

}  // namespace backends
