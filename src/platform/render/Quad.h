#pragma once
// One textured (or flat) quad, the shape sprites, images and text are made of.
#include "platform/render/Renderer.h"

namespace render {

// Texture coordinates of a quad: left, top, right, bottom (0..1, origin at the top left).
struct UvRect {
    float left = 0, top = 0, right = 1, bottom = 1;
};

// The part of its texture a sprite shows (sprite rects count from the texture's bottom left).
UvRect SpriteUv(const Sprite& sprite);

// Corners in screen pixels: bottom left, bottom right, top right, top left.
void DrawQuad(Renderer& renderer, const Texture* texture, const engine::Vec2 (&corners)[4],
              UvRect uv, Color color);

}  // namespace render
