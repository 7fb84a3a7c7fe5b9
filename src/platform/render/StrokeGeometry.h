#pragma once
// Turns a polyline in screen pixels into triangles: a quad per segment, discs at the joints and
// caps when they are round, so a finger's stroke looks drawn with a round pen.
#include <span>
#include <vector>

#include "platform/render/Renderer.h"

namespace render {

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

struct StrokePoint {
    engine::Vec2 position;
    float width = 1;
    Color color;
};

// Appends to `out`. Points closer than a hundredth of a pixel to the previous one are dropped.
void BuildStroke(std::span<const StrokePoint> points, bool roundJoints, bool roundCaps, Mesh& out);
// A filled circle as a triangle fan, with enough sides to look round at its size.
void AppendDisc(engine::Vec2 center, float radius, Color color, Mesh& out);

}  // namespace render
