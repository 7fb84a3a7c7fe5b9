/*
 * Draws textured and plain triangles through an SDL renderer, flipping y from upwards to SDL's
 * downwards. BeginFrame must come first, since it sets the height used for every flip and advances
 * the frame number. DrawGeometry gets an SDL copy of the texture from Upload, lets TryCopy handle
 * upright rectangles and sends the rest as triangles. The copies are cached by texture id and
 * revision and stamped with the frame that used them, and EndFrame destroys those left unused too
 * long.
 */
#include "platform/backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Log.h"

namespace backends {
namespace {

// Textures not drawn for this many frames are released (text that changed, pictures gone).
constexpr int EVICT_AFTER_FRAMES = 120;

// Clamping comes first, so values outside 0 to 1 cannot wrap around in the byte: 0.5 gives 128,
// and 1.2 gives 255.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The textures belong to the SDL renderer, so this must run before that renderer is destroyed.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, cached] : m_textures) SDL_DestroyTexture(cached.texture);
}

void SdlRenderer::BeginFrame(int /*width*/, int height) {
    m_height = height;
    ++m_frame;
    // A clip left over from the last frame must not carry into this one.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

// Fills the area whatever clip is set, then puts the clip back. Blending is off, so the colour
// replaces what was there, alpha included.
void SdlRenderer::Clear(render::Color color, const render::Rect& area) {
    SDL_Rect clip;
    const bool clipped = SDL_RenderIsClipEnabled(m_renderer);
    if (clipped) SDL_RenderGetClipRect(m_renderer, &clip);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    // SDL wants the top edge: with a height of 960, an area at y 100 that is 200 high starts at
    // 660.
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

// Returns the cached copy while the revision matches; a new revision is written into the SDL
// texture that already exists. Null means that the texture is not complete or could not be
// created, and DrawGeometry then draws nothing.
SDL_Texture* SdlRenderer::Upload(const render::Texture& texture) {
    auto found = m_textures.find(texture.id);
    if (found != m_textures.end() && found->second.revision == texture.revision) {
        found->second.lastUsedFrame = m_frame;
        return found->second.texture;
    }
    if (!texture.complete()) return nullptr;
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
    if (!texture.indexed()) {
        SDL_UpdateTexture(sdlTexture, nullptr, texture.rgba.data(), texture.width * 4);
    } else {
        // Expanded a band of rows at a time, so the upload never holds the whole picture twice.
        constexpr int BAND = 64;
        const std::size_t rowBytes = static_cast<std::size_t>(texture.width) * 4;
        std::vector<std::uint8_t> band(rowBytes * BAND);
        for (int y = 0; y < texture.height; y += BAND) {
            // The last band may be shorter: 150 rows go up as 64, 64 and 22.
            const int rows = std::min(BAND, texture.height - y);
            for (int r = 0; r < rows; ++r) texture.CopyRow(y + r, band.data() + r * rowBytes);
            const SDL_Rect area{0, y, texture.width, rows};
            SDL_UpdateTexture(sdlTexture, &area, band.data(), static_cast<int>(rowBytes));
        }
    }
    // Recorded only after the upload, with the current frame, so eviction counts from this use.
    m_textures[texture.id] = {sdlTexture, texture.revision, m_frame};
    return sdlTexture;
}

// True means that the draw is dealt with, even if there was nothing to show; false sends the
// caller on to triangles. The corners must run around the rectangle, with 0 and 1 sharing one
// horizontal edge and 2 and 3 the other.
bool SdlRenderer::TryCopy(SDL_Texture* sdlTexture, const render::Texture& texture,
                          std::span<const render::Vertex> v, std::span<const int> indices) {
    // An upright textured rectangle in one colour (sprites, images, text): a plain copy, which
    // the software renderer blits many times faster than it fills triangles.
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), QUAD))
        return false;
    constexpr float EPS = 1e-3f;
    // The tolerance absorbs float rounding in corners that were computed separately.
    auto same = [](float a, float b) { return std::fabs(a - b) < EPS; };
    if (!same(v[0].position.y, v[1].position.y) || !same(v[2].position.y, v[3].position.y) ||
        !same(v[0].position.x, v[3].position.x) || !same(v[1].position.x, v[2].position.x) ||
        !same(v[0].uv.y, v[1].uv.y) || !same(v[2].uv.y, v[3].uv.y) || !same(v[0].uv.x, v[3].uv.x) ||
        !same(v[1].uv.x, v[2].uv.x))
        return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;

    const float h = static_cast<float>(m_height);
    const float x0 = v[0].position.x, x1 = v[1].position.x;
    const float top = h - v[3].position.y, bottom = h - v[0].position.y;
    const SDL_FRect dst{std::min(x0, x1), std::min(top, bottom), std::fabs(x1 - x0),
                        std::fabs(bottom - top)};
    // A rectangle without area shows nothing, so the triangle path is not needed either.
    if (dst.w <= 0 || dst.h <= 0) return true;
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    const float u0 = v[0].uv.x, u1 = v[1].uv.x, vBottom = v[0].uv.y, vTop = v[3].uv.y;
    // Texture coordinates become whole texels: 0.25 to 0.5 of a 256-wide texture is 64 to 128, a
    // source 64 wide.
    const int left = static_cast<int>(std::lround(std::min(u0, u1) * tw));
    const int right = static_cast<int>(std::lround(std::max(u0, u1) * tw));
    const int srcTop = static_cast<int>(std::lround(std::min(vTop, vBottom) * th));
    const int srcBottom = static_cast<int>(std::lround(std::max(vTop, vBottom) * th));
    const SDL_Rect src{left, srcTop, right - left, srcBottom - srcTop};
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    // The rectangles above have lost their direction, so mirroring is found from signs. With x
    // running from 100 to 50 while u runs from 0 to 1, the product is negative and the copy is
    // flipped.
    if ((u1 - u0) * (x1 - x0) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((vTop - vBottom) * (top - bottom) < 0) flip |= SDL_FLIP_VERTICAL;
    const render::Color c = v[0].color;
    SDL_SetTextureColorMod(sdlTexture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(sdlTexture, ToByte(c.a));
    SDL_RenderCopyExF(m_renderer, sdlTexture, &src, &dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // The tint stays on the cached texture, so it is set back to neutral for the next use.
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    return true;
}

void SdlRenderer::DrawGeometry(const render::Texture* texture,
                               std::span<const render::Vertex> vertices,
                               std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    // No texture means plain coloured triangles; a texture that gives no SDL copy skips the draw,
    // so it does not appear as a solid shape.
    SDL_Texture* sdlTexture = texture ? Upload(*texture) : nullptr;
    if (texture && !sdlTexture) return;
    if (sdlTexture && TryCopy(sdlTexture, *texture, vertices, indices)) return;
    // The buffer is a member, so its memory is reused from one draw to the next.
    m_vertices.resize(vertices.size());
    const float height = static_cast<float>(m_height);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const render::Vertex& v = vertices[i];
        m_vertices[i] =
            SDL_Vertex{{v.position.x, height - v.position.y},
                       {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                       {v.uv.x, v.uv.y}};
    }
    // BeginFrame and Clear leave blending off. This mode governs untextured triangles; textures
    // carry the blend mode given to them in Upload.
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
        // A texture last used in frame 10 survives frame 130 and is destroyed at the end of frame
        // 131. One drawn in the current frame has a difference of 0 and stays.
        if (m_frame - it->second.lastUsedFrame > EVICT_AFTER_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backends
