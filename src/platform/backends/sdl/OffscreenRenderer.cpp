/*
 * Draws into memory through one software renderer kept in a private struct; Resize replaces that
 * renderer, so a reference obtained from renderer() must be fetched again afterwards.
 */
#include "platform/backends/sdl/OffscreenRenderer.h"

#include "platform/backends/sdl/PngWriter.h"
#include "platform/render/SoftwareRenderer.h"

namespace backends {

struct OffscreenRenderer::Impl {
    explicit Impl(int width, int height) : renderer(width, height) {}
    render::SoftwareRenderer renderer;
};

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    Resize(width, height);
}

OffscreenRenderer::~OffscreenRenderer() = default;

void OffscreenRenderer::Resize(int width, int height) {
    m_impl = std::make_unique<Impl>(width, height);
    // The size is read back from the renderer, not copied from the arguments, so width() and
    // height() agree with the picture it holds.
    m_width = m_impl->renderer.width();
    m_height = m_impl->renderer.height();
}

bool OffscreenRenderer::ok() const {
    return m_impl != nullptr;
}

render::Renderer& OffscreenRenderer::renderer() {
    return m_impl->renderer;
}

std::vector<std::uint8_t> OffscreenRenderer::ReadPixels() const {
    return m_impl->renderer.pixels();
}

bool OffscreenRenderer::SavePng(const std::filesystem::path& file) const {
    auto& r = m_impl->renderer;
    return WritePng(file, r.pixels(), r.width(), r.height());
}

}  // namespace backends
