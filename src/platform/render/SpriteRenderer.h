#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace render {

// Draws a sprite at its object's transform. Higher `sortingOrder` draws on top; equal orders
// draw in creation order.
class SpriteRenderer : public engine::Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace render
