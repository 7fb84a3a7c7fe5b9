/*
 * Carries frames, clears, clips and triangle lists to the SDL_Renderer handed in at construction.
 * Textures stay in a map from a 64-bit key to an SDL_Texture, with a revision and a frame number
 * stored beside it. Copying is deleted because two copies would hold the same raw SDL pointers.
 */
#pragma once
// The renderer interface on an SDL_Renderer (GPU, or software onto a surface). Internal to the
// SDL backend library.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

// Forward declarations keep SDL.h out of the files that include this header; code that touches the
// elements of m_vertices needs the full type.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace backends {

class SdlRenderer final : public render::Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(int width, int height) override;
    void Clear(render::Color color, const render::Rect& area) override;
    void SetClip(const render::Rect* area) override;
    void DrawGeometry(const render::Texture* texture, std::span<const render::Vertex> vertices,
                      std::span<const int> indices) override;
    void EndFrame() override;

    SDL_Renderer* handle() const { return m_renderer; }
    std::size_t cachedTextureCount() const { return m_textures.size(); }

private:
    // An entry the map creates by default has a null texture, so it holds nothing until one is
    // assigned.
    struct Cached {
        SDL_Texture* texture = nullptr;
        int revision = 0;
        int lastUsedFrame = 0;
    };
    SDL_Texture* Upload(const render::Texture& texture);
    bool TryCopy(SDL_Texture* sdlTexture, const render::Texture& texture,
                 std::span<const render::Vertex> vertices, std::span<const int> indices);
    void EvictUnused();

    SDL_Renderer* m_renderer;
    int m_height = 0;
    int m_frame = 0;
    std::unordered_map<std::uint64_t, Cached> m_textures;
    std::vector<SDL_Vertex> m_vertices;
};

}  // namespace backends
