#pragma once
// Plane geometry for the content tool, in doubles: icon paths are parsed, flattened and measured
// here before anything is rounded to the floats the game stores.
#include <cmath>
#include <vector>

namespace content {

struct P2 {
    double x = 0, y = 0;
    P2 operator+(P2 o) const { return {x + o.x, y + o.y}; }
    P2 operator-(P2 o) const { return {x - o.x, y - o.y}; }
    P2 operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const P2&) const = default;
    double Length() const { return std::hypot(x, y); }
};

using Polyline = std::vector<P2>;

inline double Distance(P2 a, P2 b) {
    return (a - b).Length();
}
double PathLength(const Polyline& line);
// `count` points evenly spaced along the line (its first and last point included).
Polyline ResampleEven(const Polyline& line, int count);
// Points no farther apart than `step` along the line, keeping every corner.
Polyline Densify(const Polyline& line, double step);
double DistanceToSegment(P2 p, P2 a, P2 b);
double DistanceToPolyline(P2 p, const Polyline& line);
// The sum of the absolute turns between successive segments, radians.
double TotalTurning(const Polyline& line);

struct Box {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    void Add(P2 p) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
};
Box BoundsOf(const Polyline& line);

}  // namespace content
