#pragma once
// The headless backend's screen: a picture in memory drawn by render::SoftwareRenderer (SDL's
// own software renderer fills triangles too slowly for a frame budget), saved as PNG through
// SDL_image. Needs no display.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"

namespace backends {

class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const;
    render::Renderer& renderer();
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Keeps nothing of the old picture.
    void Resize(int width, int height);

    // The picture as RGBA rows, top row first.
    std::vector<std::uint8_t> ReadPixels() const;
    bool SavePng(const std::filesystem::path& file) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace backends
