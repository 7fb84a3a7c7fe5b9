/*
 * Paints small textures pixel by pixel and wraps them as sprites. Each public function allocates a
 * cleared texture, computes a colour or an opacity for every pixel from its position, and hands
 * the result to SpriteOf, which sets the scale. Nothing is cached here, so each call paints a new
 * texture and callers should keep the sprite.
 */
#include "screens/GeneratedArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace GeneratedArt {
namespace {

constexpr int GRADIENT_HEIGHT = 256;
constexpr int GRADIENT_WIDTH = 8;
constexpr int SQUARE_SIZE = 128;
constexpr int SUNBURST_SIZE = 256;
constexpr int SPARKLE_SIZE = 64;

std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

std::shared_ptr<render::Texture> MakeTexture(int width, int height, const char* name) {
    auto texture = std::make_shared<render::Texture>();
    texture->width = width;
    texture->height = height;
    texture->name = name;
    texture->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    return texture;
}

// Pixels lie row by row, four bytes each: in a texture 128 wide, x 3 and y 2 start at byte (2 *
// 128 + 3) * 4 = 1036. There is no bounds check, so callers must stay inside the texture.
void SetPixel(render::Texture& t, int x, int y, render::Color c) {
    std::uint8_t* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
    p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
}

std::shared_ptr<const render::Sprite> SpriteOf(std::shared_ptr<render::Texture> texture,
                                               float pixelsPerUnit) {
    auto sprite = std::make_shared<render::Sprite>();
    sprite->name = texture->name;
    sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->pixelsPerUnit = pixelsPerUnit;
    // Moved last, because the name and size above are still read through this pointer.
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace

std::shared_ptr<const render::Sprite> VerticalGradient(render::Color top, render::Color bottom,
                                                       float worldHeight) {
    auto texture = MakeTexture(GRADIENT_WIDTH, GRADIENT_HEIGHT, "gradient");
    for (int y = 0; y < GRADIENT_HEIGHT; ++y) {
        // Rows run top to bottom; a smooth step keeps the middle calm.
        const float t = static_cast<float>(y) / (GRADIENT_HEIGHT - 1);
        // Flat at both ends: t 0.25 gives about 0.16, 0.5 stays 0.5, and the first and last rows
        // get exactly the top and bottom colours.
        const float s = t * t * (3 - 2 * t);
        const render::Color c{top.r + (bottom.r - top.r) * s, top.g + (bottom.g - top.g) * s,
                              top.b + (bottom.b - top.b) * s, top.a + (bottom.a - top.a) * s};
        for (int x = 0; x < GRADIENT_WIDTH; ++x) SetPixel(*texture, x, y, c);
    }
    // The scale makes 256 rows span worldHeight: a height of 12.8 gives 20 pixels per unit. Zero
    // or a negative height counts as 1, which avoids dividing by zero.
    return SpriteOf(std::move(texture), GRADIENT_HEIGHT / (worldHeight > 0 ? worldHeight : 1));
}

std::shared_ptr<const render::Sprite> SoftSquare(render::Color color, float blur, float worldSize) {
    auto texture = MakeTexture(SQUARE_SIZE, SQUARE_SIZE, "soft square");
    const float half = SQUARE_SIZE / 2.0f;
    // The lower limit keeps the division by fade below away from zero.
    const float fade = std::clamp(blur, 0.001f, 0.5f) * SQUARE_SIZE;
    const float corner = fade * 1.5f;
    for (int y = 0; y < SQUARE_SIZE; ++y)
        for (int x = 0; x < SQUARE_SIZE; ++x) {
            // Distance outside a rounded square inset by the fade, in pixels.
            const float dx = std::max(std::fabs(x + 0.5f - half) - (half - fade - corner), 0.0f);
            const float dy = std::max(std::fabs(y + 0.5f - half) - (half - fade - corner), 0.0f);
            const float outside = std::sqrt(dx * dx + dy * dy) - corner;
            // With blur 0.1 the fade is 12.8 pixels: along an axis the square is solid up to 51.2
            // pixels from the centre and reaches zero at 64, the texture's edge. Squaring t in the
            // alpha makes the outer part fainter.
            const float t = std::clamp(1 - outside / fade, 0.0f, 1.0f);
            SetPixel(*texture, x, y, color.WithAlpha(color.a * t * t));
        }
    return SpriteOf(std::move(texture), SQUARE_SIZE / (worldSize > 0 ? worldSize : 1));
}

std::shared_ptr<const render::Sprite> Sunburst(render::Color color, int rays) {
    auto texture = MakeTexture(SUNBURST_SIZE, SUNBURST_SIZE, "sunburst");
    const float half = SUNBURST_SIZE / 2.0f;
    // A whole count of at least one makes the cosine repeat evenly round the circle, with no seam
    // where atan2 jumps from pi to -pi.
    const int count = std::max(rays, 1);
    for (int y = 0; y < SUNBURST_SIZE; ++y)
        for (int x = 0; x < SUNBURST_SIZE; ++x) {
            const float dx = x + 0.5f - half, dy = y + 0.5f - half;
            const float radius = std::sqrt(dx * dx + dy * dy) / half;
            // Where in its ray's period the pixel lies: -1..1, rays where |phase| is small.
            const float phase = std::cos(std::atan2(dy, dx) * static_cast<float>(count));
            // A ray is centred where the cosine is 1: it begins above 0.2 and is at full strength
            // from about 0.53, so the gaps are wider than the rays.
            const float ray = std::clamp((phase - 0.2f) * 3, 0.0f, 1.0f);
            // The radius exceeds 1 in the corners, and the clamp leaves them transparent.
            const float fade = std::clamp(1 - radius, 0.0f, 1.0f);
            SetPixel(*texture, x, y, color.WithAlpha(color.a * ray * fade));
        }
    return SpriteOf(std::move(texture), 100);
}

std::shared_ptr<const render::Sprite> Sparkle(render::Color color, float size) {
    auto texture = MakeTexture(SPARKLE_SIZE, SPARKLE_SIZE, "sparkle");
    const float half = SPARKLE_SIZE / 2.0f;
    const float s = std::clamp(size, 0.05f, 1.0f);
    for (int y = 0; y < SPARKLE_SIZE; ++y)
        for (int x = 0; x < SPARKLE_SIZE; ++x) {
            // An astroid: thin points along the axes, round in between.
            const float nx = std::fabs(x + 0.5f - half) / half,
                        ny = std::fabs(y + 0.5f - half) / half;
            const float d = std::sqrt(nx) + std::sqrt(ny);
            // The shape ends where d equals the root of s. At size 1 the points reach 1 along the
            // axes but only 0.25 in x and y on the diagonal; the factor 6 softens the rim over a
            // sixth of d.
            const float t = std::clamp((std::sqrt(s) - d) * 6, 0.0f, 1.0f);
            SetPixel(*texture, x, y, color.WithAlpha(color.a * t));
        }
    return SpriteOf(std::move(texture), 100);
}

}  // namespace GeneratedArt
