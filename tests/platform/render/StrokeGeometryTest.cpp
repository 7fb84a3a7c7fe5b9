/*
 * Checks the triangle mesh that BuildStroke makes from a list of pen points with a width at each.
 * The tests look at properties of the mesh, such as valid indices, overall extent and finite
 * positions, and not at exact vertices, so the way a stroke is divided into triangles may change
 * without breaking them.
 */
#include "platform/render/StrokeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using render::Mesh;
using render::StrokePoint;

StrokePoint P(float x, float y, float width) {
    return {{x, y}, width, render::Color::White()};
}

// Measures along y only, so it gives a ribbon's half width just for strokes that run horizontally
// at the given y.
float MaxDistanceFromSegmentLine(const Mesh& mesh, float y) {
    float worst = 0;
    for (const auto& v : mesh.vertices) worst = std::max(worst, std::fabs(v.position.y - y));
    return worst;
}

TEST(StrokeGeometry, EveryTriangleNamesRealVertices) {
    struct Case {
        std::vector<StrokePoint> points;
        bool round;
    };
    // Covers a path with two corners and a narrowing end, the same kind of path with flat ends,
    // and a single point, which becomes a dot.
    const Case cases[] = {
        {{P(0, 0, 10), P(50, 0, 10), P(50, 50, 10), P(0, 50, 4)}, true},
        {{P(0, 0, 10), P(50, 0, 10), P(50, 50, 10)}, false},
        {{P(0, 0, 6)}, true},
    };
    for (const Case& c : cases) {
        Mesh mesh;
        render::BuildStroke(c.points, c.round, c.round, mesh);
        // Without this an empty mesh would pass, since the loop over the indices would check
        // nothing.
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        for (int i : mesh.indices) {
            EXPECT_GE(i, 0);
            EXPECT_LT(i, static_cast<int>(mesh.vertices.size()));
        }
    }
}

TEST(StrokeGeometry, RibbonIsAsWideAsAskedAndRoundCapsReachPastTheEnds) {
    const std::vector<StrokePoint> line = {P(0, 0, 10), P(100, 0, 10)};
    Mesh butt;
    render::BuildStroke(line, false, false, butt);
    // The width is the full breadth of the pen, so the edges of a stroke of width 10 lie 5 from
    // its middle line.
    EXPECT_FLOAT_EQ(MaxDistanceFromSegmentLine(butt, 0), 5);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : butt.vertices)
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxX, 100);

    Mesh round;
    render::BuildStroke(line, true, true, round);
    minX = 1e9f, maxX = -1e9f;
    for (const auto& v : round.vertices)
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    // The cap is a polygon inside the circle of the pen: past the end by nearly the radius.
    EXPECT_LT(minX, -4.5f);
    // The radius is 5, so the caps may reach x = -5 and x = 105 but not beyond.
    EXPECT_GE(minX, -5.0f);
    EXPECT_GT(maxX, 104.5f);
    EXPECT_LE(maxX, 105.0f);
}

TEST(StrokeGeometry, RepeatedAndBrokenPointsAreDroppedNotTurnedIntoNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Holds an exact repeat, a point that is not a number, and one only 0.001 from its neighbour.
    // Directions taken between such points could divide by a length of zero or spread the NaN to
    // other vertices.
    const std::vector<StrokePoint> points = {P(10, 10, 8), P(10, 10, 8), P(nan, 3, 8),
                                             P(10.001f, 10, 8), P(40, 10, 8)};
    Mesh mesh;
    render::BuildStroke(points, true, true, mesh);
    for (const auto& v : mesh.vertices) {
        EXPECT_TRUE(std::isfinite(v.position.x));
        EXPECT_TRUE(std::isfinite(v.position.y));
    }
    // A tap (one point, or the same point over and over) is a dot with a round pen, else nothing.
    Mesh dot, none;
    render::BuildStroke(std::vector<StrokePoint>{P(5, 5, 8), P(5, 5, 8)}, true, true, dot);
    render::BuildStroke(std::vector<StrokePoint>{P(5, 5, 8)}, false, false, none);
    EXPECT_FALSE(dot.indices.empty());
    EXPECT_TRUE(none.indices.empty());
}

}  // namespace
