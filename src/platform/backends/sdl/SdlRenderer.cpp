#include "platform/backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace backends {
namespace {

// Textures not drawn for this many frames are released (text that changed, pictures gone).
constexpr int EVICT_AFTER_FRAMES = 120;

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SdlRenderer::~SdlRenderer() {
    for (auto& [id, cached] : m_textures) SDL_DestroyTexture(cached.texture);
}

void SdlRenderer::BeginFrame(int /*width*/, int height) {
    m_height = height;
    ++m_frame;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::Clear(render::Color color, const render::Rect& area) {
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
    if (clipped) SDL_RenderGetClipRect(m_renderer, &clip);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    const SDL_FRect rect{area.x, static_cast<float>(m_height) - area.y - area.height, area.width,
                         area.height};
    SDL_RenderFillRectF(m_renderer, &rect);
    if (clipped) SDL_RenderSetClipRect(m_renderer, &clip);
}

void SdlRenderer::SetClip(const render::Rect* area) {
    if (!area) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // Whole pixels that the area covers at least half of, so adjacent clips tile exactly.
    const int left = static_cast<int>(std::lround(area->x));
    const int right = static_cast<int>(std::lround(area->x + area->width));
    const int top =
        static_cast<int>(std::lround(static_cast<float>(m_height) - area->y - area->height));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(m_height) - area->y));
    // SDL treats an empty clip rect as "no clip"; a one-pixel rect off screen clips all.
    SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

SDL_Texture* SdlRenderer::Upload(const render::Texture& texture) {
    auto found = m_textures.find(texture.id);
    if (found != m_textures.end() && found->second.revision == texture.revision) {
        found->second.lastUsedFrame = m_frame;
        return found->second.texture;
    }
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() < static_cast<std::size_t>(texture.width) * texture.height * 4)
        return nullptr;
    SDL_Texture* sdlTexture = found != m_textures.end() ? found->second.texture : nullptr;
    if (!sdlTexture) {
        sdlTexture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.width, texture.height);
        if (!sdlTexture) {
            engine::Log::Error("Cannot create a texture for " + texture.name + ": " +
                               SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(sdlTexture, nullptr, texture.rgba.data(), texture.width * 4);
    m_textures[texture.id] = {sdlTexture, texture.revision, m_frame};
    return sdlTexture;
}

void SdlRenderer::DrawGeometry(const render::Texture* texture,
                               std::span<const render::Vertex> vertices,
                               std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* sdlTexture = texture ? Upload(*texture) : nullptr;
    if (texture && !sdlTexture) return;
    m_vertices.resize(vertices.size());
    const float height = static_cast<float>(m_height);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const render::Vertex& v = vertices[i];
        m_vertices[i] =
            SDL_Vertex{{v.position.x, height - v.position.y},
                       {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                       {v.uv.x, v.uv.y}};
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, sdlTexture, m_vertices.data(),
                       static_cast<int>(m_vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::EndFrame() {
    EvictUnused();
}

void SdlRenderer::EvictUnused() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsedFrame > EVICT_AFTER_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backends
