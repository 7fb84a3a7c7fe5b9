/*
 * Turns a sprite into one screen-space quad: its rectangle goes through the object's transform and
 * then the camera, and the four projected corners reach DrawQuad with the sprite's texture
 * coordinates and colour.
 */
#include "platform/render/SpriteRenderer.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Quad.h"

namespace render {

void SpriteRenderer::Draw(DrawContext& context) const {
    if (!sprite || !sprite->texture || sprite->pixelsPerUnit <= 0) return;
    const engine::Vec2 size = sprite->worldSize();
    // The pivot is a fraction of the size, so a 2 by 1 sprite with pivot (0.5, 0.5) spans x -1..1
    // and y -0.5..0.5.
    const float left = -sprite->pivot.x * size.x;
    const float bottom = -sprite->pivot.y * size.y;
    const engine::Vec3 local[4] = {{left, bottom},
                                   {left + size.x, bottom},
                                   {left + size.x, bottom + size.y},
                                   {left, bottom + size.y}};
    const auto& t = transform();
    engine::Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        engine::Vec3 screen = context.camera.WorldToScreenPoint(t.TransformPoint(local[i]));
        // Behind a perspective camera the projection flips; such sprites are not seen.
        if (!context.camera.orthographic && screen.z <= context.camera.nearClipPlane) return;
        corners[i] = screen.xy();
    }
    UvRect uv = SpriteUv(*sprite);
    // Swapping coordinates mirrors the picture inside unchanged corners, so an off-centre pivot
    // does not shift the sprite.
    if (flipX) std::swap(uv.left, uv.right);
    if (flipY) std::swap(uv.top, uv.bottom);
    DrawQuad(context.renderer, sprite->texture.get(), corners, uv, color);
}

}  // namespace render
