#include "platform/render/StrokeGeometry.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr float MIN_STEP_SQUARED = 1e-4f;        // (a hundredth of a pixel)^2
constexpr float DISC_EDGE_PIXELS = 3.0f;         // side length that still reads as round
constexpr float MAX_BEVEL_ERROR_PIXELS = 0.25f;  // a round joint no one could tell apart

int AddVertex(Mesh& out, engine::Vec2 p, Color c) {
    out.vertices.push_back({p, c, {0, 0}});
    return static_cast<int>(out.vertices.size()) - 1;
}

void AddTriangle(Mesh& out, int a, int b, int c) {
    out.indices.insert(out.indices.end(), {a, b, c});
}

engine::Vec2 Normal(engine::Vec2 from, engine::Vec2 to) {
    engine::Vec2 d = to - from;
    float len = d.Magnitude();
    return len > 0 ? engine::Vec2{-d.y / len, d.x / len} : engine::Vec2{0, 1};
}

}  // namespace

void AppendDisc(engine::Vec2 center, float radius, Color color, Mesh& out) {
    if (!(radius > 0)) return;
    const int sides =
        std::clamp(static_cast<int>(std::ceil(2 * engine::PI * radius / DISC_EDGE_PIXELS)), 8, 48);
    const int middle = AddVertex(out, center, color);
    const int first = static_cast<int>(out.vertices.size());
    for (int i = 0; i < sides; ++i) {
        float a = 2 * engine::PI * static_cast<float>(i) / static_cast<float>(sides);
        AddVertex(out, center + engine::Vec2{std::cos(a), std::sin(a)} * radius, color);
    }
    for (int i = 0; i < sides; ++i) AddTriangle(out, middle, first + i, first + (i + 1) % sides);
}

void BuildStroke(std::span<const StrokePoint> input, bool roundJoints, bool roundCaps, Mesh& out) {
    std::vector<StrokePoint> points;
    points.reserve(input.size());
    for (const StrokePoint& p : input) {
        if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y)) continue;
        if (!points.empty() &&
            (p.position - points.back().position).SqrMagnitude() < MIN_STEP_SQUARED)
            continue;
        points.push_back(p);
    }
    if (points.empty()) return;
    if (points.size() == 1) {
        // A tap: a dot when the pen is round, nothing otherwise.
        if (roundCaps) AppendDisc(points[0].position, points[0].width / 2, points[0].color, out);
        return;
    }

    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const StrokePoint& a = points[i];
        const StrokePoint& b = points[i + 1];
        engine::Vec2 n = Normal(a.position, b.position);
        int a0 = AddVertex(out, a.position + n * (a.width / 2), a.color);
        int a1 = AddVertex(out, a.position - n * (a.width / 2), a.color);
        int b0 = AddVertex(out, b.position + n * (b.width / 2), b.color);
        int b1 = AddVertex(out, b.position - n * (b.width / 2), b.color);
        AddTriangle(out, a0, a1, b1);
        AddTriangle(out, a0, b1, b0);
    }

    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const StrokePoint& p = points[i];
        if (roundJoints) {
            // Where the stroke barely turns, the round joint would differ from the bevel by
            // less than a pixel: the bevel's two triangles do (a finger's stroke has hundreds).
            engine::Vec2 d0 = p.position - points[i - 1].position;
            engine::Vec2 d1 = points[i + 1].position - p.position;
            const float cosTurn = engine::Vec2::Dot(d0, d1) / (d0.Magnitude() * d1.Magnitude());
            const float turn = std::acos(std::clamp(cosTurn, -1.0f, 1.0f));
            if (p.width / 2 * (1 - std::cos(turn / 2)) > MAX_BEVEL_ERROR_PIXELS) {
                AppendDisc(p.position, p.width / 2, p.color, out);
                continue;
            }
        }
        // A bevel closes the wedge on the outside of the turn (a triangle on each side, one of
        // them inside the ribbon).
        engine::Vec2 n0 = Normal(points[i - 1].position, p.position) * (p.width / 2);
        engine::Vec2 n1 = Normal(p.position, points[i + 1].position) * (p.width / 2);
        int c = AddVertex(out, p.position, p.color);
        AddTriangle(out, c, AddVertex(out, p.position + n0, p.color),
                    AddVertex(out, p.position + n1, p.color));
        AddTriangle(out, c, AddVertex(out, p.position - n0, p.color),
                    AddVertex(out, p.position - n1, p.color));
    }

    if (roundCaps) {
        AppendDisc(points.front().position, points.front().width / 2, points.front().color, out);
        AppendDisc(points.back().position, points.back().width / 2, points.back().color, out);
    }
}

}  // namespace render
