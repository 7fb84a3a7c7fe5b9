/*
 * Draws a sprite or a flat colour into the element's rectangle, and can size the element to its
 * sprite. Drawing leaves the layout alone: preserveAspect shrinks a local copy of the rectangle.
 */
#include "platform/ui/Image.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace ui {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite || sprite->pixelsPerUnit <= 0) return;
    float referencePpu = 100;
    if (const Canvas* canvas = Canvas::RootCanvasOf(gameObject()))
        if (const auto* scaler = canvas->GetComponent<CanvasScaler>())
            referencePpu = scaler->referencePixelsPerUnit;
    // A sprite 200 pixels wide at 200 pixels per unit, with a reference of 100, gives k = 0.5 and
    // a width of 100 canvas units.
    const float k = referencePpu / sprite->pixelsPerUnit;
    const engine::Vec2 size{sprite->rect.width * k, sprite->rect.height * k};
    // With the anchors together the parent adds nothing to the size, so sizeDelta is the whole
    // size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = size;
}

void Image::DrawGraphic(CanvasDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    render::Rect r = rt->rect();
    const render::Texture* texture = sprite ? sprite->texture.get() : nullptr;
    if (sprite && !texture) return;  // still loading, or missing: nothing rather than a block
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 &&
        r.width > 0 && r.height > 0) {
        const float aspect = sprite->rect.width / sprite->rect.height;
        // Too wide for the sprite: a square sprite in 200 by 100 is drawn 100 wide, moved in by
        // 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.x + (r.width - w) / 2, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) / 2, r.width, h};
        }
    }
    context.DrawRect(*rt, r, texture, sprite ? render::SpriteUv(*sprite) : render::UvRect{},
                     drawColor(context));
}

}  // namespace ui
