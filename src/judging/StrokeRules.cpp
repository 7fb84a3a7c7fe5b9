/*
 * Measures strokes and paths in the picture plane. EndsOf finds the open ends of a path with their
 * outward directions, and OnRunOn tests a position against the strip beyond such an end.
 * AtPlaceAndSize compares the bounding boxes of two point sets, which must share one frame.
 */
#include "judging/StrokeRules.h"

#include <algorithm>
#include <cmath>

namespace StrokeRules {

namespace {

using engine::Vec2;

// Where the path is `span` before its last point, walking back from it.
Vec2 BackFromEnd(const std::vector<Vec2>& path, float span) {
    // The path must not be empty, as size() - 1 would wrap. With span 1 and last steps of 0.6 and
    // 0.8, the answer lies 0.4 / 0.8, or halfway, along the second step back.
    float walked = 0;
    for (std::size_t i = path.size() - 1; i > 0; --i) {
        const float step = Vec2::Distance(path[i], path[i - 1]);
        if (walked + step >= span && step > 0)
            return path[i] + (path[i - 1] - path[i]) * ((span - walked) / step);
        walked += step;
    }
    return path.front();
}

std::optional<PathEnd> EndOf(const std::vector<Vec2>& path) {
    const Vec2 d = path.back() - BackFromEnd(path, END_DIRECTION_SPAN);
    const float length = d.Magnitude();
    if (length <= 0) return std::nullopt;
    return PathEnd{path.back(), d / length};
}

struct Extent {
    Vec2 centre;
    float diagonal = 0;
};

// The box around the points ignores their order and spacing: corners (0, 0) and (3, 4) give centre
// (1.5, 2) and diagonal 5.
std::optional<Extent> ExtentOf(const std::vector<Vec2>& points) {
    if (points.empty()) return std::nullopt;
    Vec2 low = points.front(), high = points.front();
    for (Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Extent{(low + high) * 0.5f, Vec2::Distance(low, high)};
}

}  // namespace

float PathLength(const std::vector<Vec2>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += Vec2::Distance(path[i - 1], path[i]);
    return length;
}

float DistanceToPath(Vec2 p, const std::vector<Vec2>& path) {
    if (path.empty()) return 0;
    float best = Vec2::Distance(p, path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 a = path[i - 1], ab = path[i] - a;
        const float sqr = ab.x * ab.x + ab.y * ab.y;
        // Clamping stays on the segment: from (0, 0) to (4, 0), the point (6, 3) has t 1.5, taken
        // as 1. A repeated path point has no length to divide by.
        const float t =
            sqr > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / sqr, 0.0f, 1.0f) : 0;
        best = std::min(best, Vec2::Distance(p, a + ab * t));
    }
    return best;
}

std::vector<PathEnd> EndsOf(const std::vector<Vec2>& path) {
    if (path.size() < 2 || Vec2::Distance(path.front(), path.back()) < CLOSED_PATH_GAP) return {};
    // EndOf looks at the last point, so the start is found on a reversed copy and comes first.
    const std::vector<Vec2> backwards(path.rbegin(), path.rend());
    std::vector<PathEnd> ends;
    for (const auto* walked : {&backwards, &path})
        if (auto end = EndOf(*walked)) ends.push_back(*end);
    return ends;
}

bool OnRunOn(engine::Vec3 position, const PathEnd& end, float halfWidth) {
    const Vec2 offset = position.xy() - end.at;
    const float along = Vec2::Dot(offset, end.outward);
    if (along <= 0 || along > END_RUN_ON) return false;
    const Vec2 sideways = offset - end.outward * along;
    // Height off the plane counts towards the width, so the strip is round in section.
    return sideways.SqrMagnitude() + position.z * position.z < halfWidth * halfWidth;
}

bool AtPlaceAndSize(const std::vector<Vec2>& stroke, const std::vector<Vec2>& part) {
    const auto drawn = ExtentOf(stroke), wanted = ExtentOf(part);
    if (!drawn || !wanted) return false;
    const float sizeTolerance =
        std::max(SIZE_TOLERANCE_MIN, SIZE_TOLERANCE_SHARE * wanted->diagonal);
    return Vec2::Distance(drawn->centre, wanted->centre) <= PLACE_TOLERANCE &&
           std::abs(drawn->diagonal - wanted->diagonal) <= sizeTolerance;
}

}  // namespace StrokeRules
