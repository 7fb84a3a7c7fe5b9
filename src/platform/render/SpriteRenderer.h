#pragma once
#include <memory>

#include "platform/render/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace render {

// Draws a sprite at its object's transform. Higher `sortingOrder` draws on top; equal orders
// draw in creation order.
class SpriteRenderer : public Drawable {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;

    void Draw(DrawContext& context) const override;
};

}  // namespace render
