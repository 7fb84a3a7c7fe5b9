/*
 * Checks how a Gesture prepares raw points before any matching. Resampling is tested for spacing,
 * kept ends and paths without length; normalising for rotation, size, centring and the unit-length
 * Vector. Expected values come from simple geometry computed here, with small tolerances for float
 * rounding.
 */
#include "judging/Gesture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "JudgingTestSupport.h"

namespace {

using engine::Vec2;

// Gives 0 for an empty path or a single point, as the loop starts at the second one.
float PathLength(const std::vector<Vec2>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Vec2::Distance(points[i - 1], points[i]);
    return length;
}

// The circle is left open: the last point stops one step short of the first. With 60 points the
// step is 6 degrees, so all neighbours are equally far apart.
std::vector<Vec2> Circle(int count, float radius, Vec2 centre = {}, float startRadians = 0) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        float a = startRadians + 2 * engine::PI * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

TEST(GestureResample, SixtyEvenPointsStayTheSame) {
    // 60 points at equal steps along a curved path, as the dot recorder writes them.
    std::vector<Vec2> path = Circle(60, 3, {-2, 1});
    Gesture again(path, true);
    ASSERT_EQ(again.Points.size(), 60u);
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(again.Points[i].x, path[i].x, 1e-4f) << i;
        EXPECT_NEAR(again.Points[i].y, path[i].y, 1e-4f) << i;
    }
}

TEST(GestureResample, PointsAreEvenlySpacedAndEndsKept) {
    // Uneven raw spacing, many points, a long and a tiny segment.
    std::vector<Vec2> raw{{0, 0}, {0.001f, 0}, {5, 0}, {5, 0}, {5, 7}, {5.5f, 7.2f}};
    // At i = 0 this repeats the last point above, adding another segment of zero length to the
    // input.
    for (int i = 0; i < 150; ++i) raw.push_back({5.5f + 0.03f * i, 7.2f - 0.02f * i});
    auto points = Gesture::Resample(raw, 60);
    ASSERT_EQ(points.size(), 60u);
    EXPECT_EQ(points.front(), raw.front());
    EXPECT_NEAR(points.back().x, raw.back().x, 1e-3f);
    EXPECT_NEAR(points.back().y, raw.back().y, 1e-3f);
    // 60 points have 59 gaps between them. The step is measured along the path, so where the path
    // bends the straight distance may be shorter; hence only an upper limit is checked.
    const float step = PathLength(raw) / 59;
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_LE(Vec2::Distance(points[i - 1], points[i]), step * 1.0001f) << i;
}

TEST(GestureResample, PathOfLengthZeroGivesFirstAndLastPoint) {
    struct Case {
        std::vector<Vec2> raw;
        std::size_t expected;
    };
    // A single raw point still yields two, the first and the last being the same, while an empty
    // path yields none.
    for (const Case& c : {Case{{}, 0}, Case{{{3, 4}}, 2}, Case{{{3, 4}, {3, 4}, {3, 4}}, 2}}) {
        auto points = Gesture::Resample(c.raw, 60);
        EXPECT_EQ(points.size(), c.expected);
        for (Vec2 p : points) EXPECT_EQ(p, (Vec2{3, 4}));
    }
}

TEST(GestureNormalise, FitsTheSquareCentredOnTheOriginWithTheAngleRotatedAway) {
    // A circle drawn from its top, off-centre and small.
    Gesture circle(Circle(40, 30, {500, -200}, engine::PI / 2), "circle");
    // The angle points from the first point to the centroid. The stroke starts at the top, so that
    // direction is straight down, or -PI / 2.
    EXPECT_NEAR(circle.IndicativeAngle, -engine::PI / 2, 1e-3f);
    ASSERT_EQ(circle.Points.size(), 60u);

    Vec2 sum;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : circle.Points) {
        sum += p;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(sum.x / 60, 0, 1e-3f);
    EXPECT_NEAR(sum.y / 60, 0, 1e-3f);
    EXPECT_NEAR(maxX - minX, Gesture::SQUARE_SIZE, 1e-2f);
    EXPECT_NEAR(maxY - minY, Gesture::SQUARE_SIZE, 1e-2f);
    // The first point now lies left of the centre (nearly level: the angle was taken from the
    // raw points, the rotation turns about the resampled ones).
    EXPECT_NEAR(circle.Points[0].y, 0, 0.5f);
    EXPECT_LT(circle.Points[0].x, 0);

    float length = 0;
    for (float v : circle.Vector) length += v * v;
    // Two values, x and y, for each of the 60 points. Their squares add up to 1, so the vector has
    // unit length.
    ASSERT_EQ(circle.Vector.size(), 120u);
    EXPECT_NEAR(length, 1, 1e-5f);
}

TEST(GestureNormalise, FlatStrokeClampsTheHeightWithAWarningPerPoint) {
    judging_test::LogCapture log;
    // The line has no height at all. Its 30 raw points are resampled to 60 before scaling, which
    // is why 60 warnings are expected and not 30.
    Gesture flat(judging_test::Line({0, 10}, {100, 10}, 30), "flat");
    EXPECT_EQ(log.Count("bounding box height is too small, clamped to 0.00001"), 60);
    EXPECT_EQ(flat.Points.size(), 60u);
}

TEST(GestureNormalise, EmptyStrokeMakesAnEmptyGesture) {
    Gesture empty(std::vector<Vec2>{}, "");
    EXPECT_TRUE(empty.Points.empty());
    EXPECT_TRUE(empty.Vector.empty());
}

}  // namespace
