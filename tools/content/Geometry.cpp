/*
 * Measures polylines and spaces points along them. Lengths and distances come down to Distance
 * between two points: ResampleEven builds on PathLength, and DistanceToPolyline takes the smallest
 * DistanceToSegment. The functions keep no state and leave their input unchanged. An empty line is
 * accepted throughout and gives an empty line, zero, 1e300 or an inverted box, depending on the
 * function.
 */
#include "Geometry.h"

#include <algorithm>

namespace content {

double PathLength(const Polyline& line) {
    double length = 0;
    for (std::size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
    return length;
}

Polyline ResampleEven(const Polyline& line, int count) {
    if (line.empty() || count <= 0) return {};
    const double total = PathLength(line);
    Polyline out;
    if (total <= 0 || count == 1) {
        out.assign(static_cast<std::size_t>(count), line.front());
        return out;
    }
    // There is one gap fewer than points: length 10 with count 5 gives step 2.5 and points at 0,
    // 2.5, 5, 7.5 and 10.
    const double step = total / (count - 1);
    out.push_back(line.front());
    std::size_t segment = 1;
    double walkedBefore = 0;  // path length up to line[segment - 1]
    for (int k = 1; k < count - 1; ++k) {
        const double target = step * k;
        // Targets grow with k, so segment and walkedBefore carry on from the previous point. The
        // bound keeps segment on the last piece if rounding puts a target past the end.
        while (segment < line.size() - 1 &&
               walkedBefore + Distance(line[segment - 1], line[segment]) < target) {
            walkedBefore += Distance(line[segment - 1], line[segment]);
            ++segment;
        }
        const double d = Distance(line[segment - 1], line[segment]);
        const double t = d > 0 ? std::clamp((target - walkedBefore) / d, 0.0, 1.0) : 0.0;
        out.push_back(line[segment - 1] + (line[segment] - line[segment - 1]) * t);
    }
    out.push_back(line.back());
    return out;
}

Polyline Densify(const Polyline& line, double step) {
    Polyline out;
    if (line.empty()) return out;
    out.push_back(line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
        const double d = Distance(line[i - 1], line[i]);
        // A segment 5 long with step 2 is cut into 3 pieces of about 1.67. The minimum of one
        // keeps the end point of a zero-length segment. step must be above zero.
        const int pieces = std::max(1, static_cast<int>(std::ceil(d / step)));
        for (int k = 1; k <= pieces; ++k)
            out.push_back(line[i - 1] +
                          (line[i] - line[i - 1]) * (static_cast<double>(k) / pieces));
    }
    return out;
}

double DistanceToSegment(P2 p, P2 a, P2 b) {
    const P2 ab = b - a;
    const double lengthSquared = ab.x * ab.x + ab.y * ab.y;
    double t = 0;
    if (lengthSquared > 0)
        t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0, 1.0);
    return Distance(p, a + ab * t);
}

double DistanceToPolyline(P2 p, const Polyline& line) {
    if (line.empty()) return 1e300;
    if (line.size() == 1) return Distance(p, line.front());
    double best = 1e300;
    for (std::size_t i = 1; i < line.size(); ++i)
        best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

double TotalTurning(const Polyline& line) {
    double turning = 0;
    P2 previous{};
    bool havePrevious = false;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const P2 d = line[i] - line[i - 1];
        // A repeated point has no direction; previous stays, so the turn is measured across it.
        if (d.Length() < 1e-9) continue;
        if (havePrevious) {
            const double cross = previous.x * d.y - previous.y * d.x;
            const double dot = previous.x * d.x + previous.y * d.y;
            // atan2 needs no unit vectors here; a square corner adds pi/2 whether it turns left or
            // right.
            turning += std::abs(std::atan2(cross, dot));
        }
        previous = d;
        havePrevious = true;
    }
    return turning;
}

Box BoundsOf(const Polyline& line) {
    Box box;
    for (P2 p : line) box.Add(p);
    return box;
}

}  // namespace content
