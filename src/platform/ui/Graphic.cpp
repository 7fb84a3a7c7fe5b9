/*
 * Turns a graphic's local rectangle into a screen quad and works out the colour it is drawn with.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"

namespace ui {

void CanvasDrawContext::DrawRect(const RectTransform& element, const render::Rect& local,
                                 const render::Texture* texture, render::UvRect uv,
                                 render::Color color) const {
    // Mapped corner by corner so rotation and scale survive; the order is bottom left, bottom
    // right, top right, top left.
    const engine::Vec2 corners[4] = {
        canvas.LocalToScreen(element, {local.x, local.y}),
        canvas.LocalToScreen(element, {local.x + local.width, local.y}),
        canvas.LocalToScreen(element, {local.x + local.width, local.y + local.height}),
        canvas.LocalToScreen(element, {local.x, local.y + local.height})};
    render::DrawQuad(renderer, texture, corners, uv, color);
}

render::Color Graphic::drawColor(const CanvasDrawContext& context) const {
    render::Color c = color * tint;
    // Group fading touches alpha alone: 0.8 under a group alpha of 0.5 draws at 0.4.
    c.a *= context.alpha;
    return c;
}

}  // namespace ui
