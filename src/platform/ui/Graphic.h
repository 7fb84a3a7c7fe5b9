#pragma once
// The base of what a canvas draws (images, text). A graphic fills its rect transform; with
// `raycastTarget` it also catches touches there.
#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Quad.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class Canvas;

struct CanvasDrawContext {
    render::Renderer& renderer;
    const Canvas& canvas;
    float alpha = 1;  // of the canvas groups above

    // A rectangle in the element's local space, as a (rotated, scaled) quad on screen.
    void DrawRect(const RectTransform& element, const render::Rect& local,
                  const render::Texture* texture, render::UvRect uv, render::Color color) const;
};

class Graphic : public engine::Component {
public:
    render::Color color;
    bool raycastTarget = true;
    // Multiplied into `color` when drawn; controls tint their graphic through it (pressed,
    // disabled) without touching the colour the scene gave.
    render::Color tint;

    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
    render::Color drawColor(const CanvasDrawContext& context) const;

    virtual void DrawGraphic(CanvasDrawContext& context) = 0;
};

}  // namespace ui
