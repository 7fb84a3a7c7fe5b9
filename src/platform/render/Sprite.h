#pragma once
// A region of a texture shown in the world. `rect` is in texture pixels with the origin at the
// texture's bottom left; `pivot` is normalised within the rect (0.5, 0.5 = centre).
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace render {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(engine::Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr engine::Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;
    engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // Size in world units.
    engine::Vec2 worldSize() const {
        return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
    }
};

}  // namespace render
