#pragma once
// What a backend draws with: coloured, optionally textured triangles in screen pixels (origin at
// the bottom left, like every other screen point in the game), clipped to a rectangle.
#include <span>

#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace render {

struct Vertex {
    engine::Vec2 position;  // screen pixels
    Color color;
    engine::Vec2 uv;  // texture coordinates, (0, 0) at the texture's top left
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // The target's size in pixels for this frame.
    virtual void BeginFrame(int width, int height) = 0;
    // Fills the area with the colour, ignoring the clip.
    virtual void Clear(Color color, const Rect& area) = 0;
    // Null: no clip.
    virtual void SetClip(const Rect* area) = 0;
    // Null texture: flat colours. Indices name vertices, three per triangle.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace render
