/*
 * Turns a stored path into two lines: the path itself, and a closed outline that runs along its
 * left side, round the end, back along the right side and round the start. Hide empties both
 * lines.
 */
#include "authoring/SolutionPreview.h"

#include <cmath>

namespace {

constexpr int CAP_STEPS = 16;

// The unit normal to the left of the path at point i, from its neighbours.
engine::Vec2 LeftNormal(const std::vector<engine::Vec2>& points, std::size_t i) {
    // An index past either end is clamped. For (0,0) and (2,0), d is (2,0) at both points and the
    // normal (0,1). Coinciding neighbours or a single point give length 0, hence the fixed upward
    // normal.
    const engine::Vec2 d = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
    const float length = d.Magnitude();
    if (length <= 0) return {0, 1};
    return {-d.y / length, d.x / length};
}

// Half a circle round `centre` from centre + normal * radius, turning clockwise.
void AppendCap(std::vector<engine::Vec2>& loop, engine::Vec2 centre, engine::Vec2 normal,
               float radius) {
    const float start = std::atan2(normal.y, normal.x);
    // Steps 0 and CAP_STEPS are left out, since the caller's side points already stand there.
    for (int k = 1; k < CAP_STEPS; ++k) {
        const float a = start - engine::PI * static_cast<float>(k) / CAP_STEPS;
        loop.push_back(centre + engine::Vec2{std::cos(a), std::sin(a)} * radius);
    }
}

}  // namespace

std::vector<engine::Vec2> SolutionPreview::CorridorOutline(const std::vector<engine::Vec2>& points,
                                                           float radius) {
    std::vector<engine::Vec2> loop;
    if (points.empty()) return loop;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) loop.push_back(points[i] + LeftNormal(points, i) * radius);
    AppendCap(loop, points[n - 1], LeftNormal(points, n - 1), radius);
    for (std::size_t i = n; i-- > 0;) loop.push_back(points[i] - LeftNormal(points, i) * radius);
    // The right side ends at points[0] minus the normal, so this cap starts from the reversed
    // normal. For a single point the two caps form a full circle.
    AppendCap(loop, points[0], LeftNormal(points, 0) * -1, radius);
    loop.push_back(loop.front());
    return loop;
}

void SolutionPreview::Show(const std::vector<engine::Vec2>& points, float checkRadius) {
    const auto toWorld = [](const std::vector<engine::Vec2>& line) {
        std::vector<engine::Vec3> out;
        for (engine::Vec2 p : line) out.push_back({p.x, p.y, 0});
        return out;
    };
    if (render::LineRenderer* c = corridor.get())
        c->SetPositions(toWorld(CorridorOutline(points, checkRadius)));
    if (render::LineRenderer* p = path.get()) p->SetPositions(toWorld(points));
}

void SolutionPreview::Hide() {
    if (render::LineRenderer* c = corridor.get()) c->SetPositionCount(0);
    if (render::LineRenderer* p = path.get()) p->SetPositionCount(0);
}
