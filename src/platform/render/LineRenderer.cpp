/*
 * Stores a list of points and draws them as one stroke. Draw brings the points into world space,
 * measures the length along them, and projects each to pixels with its own width and colour.
 * BuildStroke then turns the result into triangles. The mesh is a member that each Draw clears and
 * refills, so one line must not be drawn from two threads at once.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace render {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line, and Draw then returns early.
    m_positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, engine::Vec3 position) {
    // Writing past the end does not grow the line, so the count must be set first.
    if (index < 0 || index >= positionCount()) return;
    m_positions[static_cast<std::size_t>(index)] = position;
}

engine::Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return m_positions[static_cast<std::size_t>(index)];
}

}  // namespace render

namespace render {

void LineRenderer::Draw(DrawContext& context) const {
    if (m_positions.empty()) return;
    const Camera& camera = context.camera;
    const engine::Vec3 up = camera.transform().rotation() * engine::Vec3{0, 1, 0};
    const auto& t = transform();

    std::vector<engine::Vec3> world;
    world.reserve(m_positions.size());
    for (const engine::Vec3& p : m_positions)
        world.push_back(useWorldSpace ? p : t.TransformPoint(p));

    // Widths and colours run from start to end along the stroke's length.
    std::vector<float> along(world.size(), 0.0f);
    for (std::size_t i = 1; i < world.size(); ++i)
        along[i] = along[i - 1] + engine::Vec3::Distance(world[i - 1], world[i]);
    // back() needs at least one point, which the early return above ensures.
    const float total = along.back();

    std::vector<StrokePoint> points;
    points.reserve(world.size());
    for (std::size_t i = 0; i < world.size(); ++i) {
        // For points at x = 0, 1 and 4 the middle one gets 1 / 4 = 0.25, so widths running from
        // 0.2 to 0.6 give it 0.3. A total of zero, as with a single point, uses the start values
        // throughout.
        const float f = total > 0 ? along[i] / total : 0.0f;
        const float width = startWidth + (endWidth - startWidth) * f;
        engine::Vec3 screen = camera.WorldToScreenPoint(world[i]);
        // In perspective, projecting a point at or behind the camera gives unusable coordinates.
        // Skipped points still count towards the length, so the others keep their width and
        // colour.
        if (!camera.orthographic && screen.z <= camera.nearClipPlane) continue;
        // Finds the width in pixels by projecting a second point offset along the camera's up
        // axis, which keeps the same depth. With orthographicSize 5 and a viewport 1080 pixels
        // high, a unit is 108 pixels, so width 0.1 becomes 10.8.
        engine::Vec3 edge = camera.WorldToScreenPoint(world[i] + up * width);
        const Color c{startColor.r + (endColor.r - startColor.r) * f,
                      startColor.g + (endColor.g - startColor.g) * f,
                      startColor.b + (endColor.b - startColor.b) * f,
                      startColor.a + (endColor.a - startColor.a) * f};
        points.push_back({screen.xy(), (edge.xy() - screen.xy()).Magnitude(), c});
    }
    m_mesh.Clear();
    BuildStroke(points, roundJoints, roundCaps, m_mesh);
    // The stroke may yield no triangles, for instance when every point was skipped.
    if (!m_mesh.indices.empty())
        context.renderer.DrawGeometry(nullptr, m_mesh.vertices, m_mesh.indices);
}

}  // namespace render
