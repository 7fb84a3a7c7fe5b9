#pragma once
// A sprite (or, without one, a flat colour) stretched over the element's rectangle.
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ui {

class Image : public Graphic {
public:
    std::shared_ptr<const render::Sprite> sprite;
    // Shrinks the drawn picture to the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    // Sizes the element to the sprite's pixels at the canvas's reference density.
    void SetNativeSize();

    void DrawGraphic(CanvasDrawContext& context) override;
};

}  // namespace ui
