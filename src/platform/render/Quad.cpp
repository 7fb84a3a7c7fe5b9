/*
 * Turns a sprite's rect into texture coordinates and sends a quad to a renderer as two triangles.
 */
#include "platform/render/Quad.h"

namespace render {

UvRect SpriteUv(const Sprite& sprite) {
    if (!sprite.texture || sprite.texture->width <= 0 || sprite.texture->height <= 0) return {};
    const float w = static_cast<float>(sprite.texture->width);
    const float h = static_cast<float>(sprite.texture->height);
    // With a texture 100 pixels high, a rect at y 10 with height 30 gets top 0.6 and bottom 0.9.
    return {sprite.rect.x / w, (h - sprite.rect.y - sprite.rect.height) / h,
            (sprite.rect.x + sprite.rect.width) / w, (h - sprite.rect.y) / h};
}

void DrawQuad(Renderer& renderer, const Texture* texture, const engine::Vec2 (&corners)[4],
              UvRect uv, Color color) {
    const Vertex vertices[4] = {{corners[0], color, {uv.left, uv.bottom}},
                                {corners[1], color, {uv.right, uv.bottom}},
                                {corners[2], color, {uv.right, uv.top}},
                                {corners[3], color, {uv.left, uv.top}}};
    // SoftwareRenderer::TryBlit accepts exactly this order.
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    renderer.DrawGeometry(texture, vertices, INDICES);
}

}  // namespace render
