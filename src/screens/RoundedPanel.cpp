/*
 * Draws a filled rounded rectangle as a triangle fan: one vertex in the middle, then a rim of four
 * quarter arcs, joined by an index list. Points are worked out in the element's own space and
 * converted to the screen one by one.
 */
#include "screens/RoundedPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr int SEGMENTS_PER_CORNER = 8;
}

void RoundedPanel::DrawGraphic(ui::CanvasDrawContext& context) {
    const ui::RectTransform* rt = rectTransform();
    if (!rt) return;
    const render::Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    // A 100 x 44 panel with radius 24 gets 22. The size check above keeps the upper bound
    // positive, which std::clamp needs.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) / 2);
    const render::Color c = drawColor(context);

    // Corner centres counter-clockwise from the bottom right, each with the arc's start angle.
    const engine::Vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                                     {r.x + r.width - radius, r.y + r.height - radius},
                                     {r.x + radius, r.y + r.height - radius},
                                     {r.x + radius, r.y + radius}};
    std::vector<render::Vertex> vertices;
    vertices.reserve(2 + 4 * (SEGMENTS_PER_CORNER + 1));
    vertices.push_back({context.canvas.LocalToScreen(*rt, r.center()), c, {}});
    for (int corner = 0; corner < 4; ++corner) {
        // The arcs start at -90, 0, 90 and 180 degrees, so the rim runs on from corner to corner.
        const float start = -engine::PI / 2 + corner * engine::PI / 2;
        for (int i = 0; i <= SEGMENTS_PER_CORNER; ++i) {
            const float a = start + (engine::PI / 2) * static_cast<float>(i) / SEGMENTS_PER_CORNER;
            const engine::Vec2 local =
                centres[corner] + engine::Vec2{std::cos(a), std::sin(a)} * radius;
            vertices.push_back({context.canvas.LocalToScreen(*rt, local), c, {}});
        }
    }
    // Vertex 0 is the middle and the rim is 1 to 36; the last triangle returns to 1 to close the
    // shape.
    std::vector<int> indices;
    const int rim = static_cast<int>(vertices.size()) - 1;
    indices.reserve(3 * rim);
    for (int i = 1; i <= rim; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i == rim ? 1 : i + 1);
    }
    context.renderer.DrawGeometry(nullptr, vertices, indices);
}
