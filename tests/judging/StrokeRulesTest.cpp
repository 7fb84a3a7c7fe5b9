/*
 * Tries two geometric rules on small hand-made paths: where a path ends and which way each end
 * points, and whether a stroke has about the place and size of a part.
 */
#include "judging/StrokeRules.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(StrokeRulesTest, AnOpenPathHasTwoEndsPointingAwayFromItAndALoopNone) {
    // The last stretch turns; the direction is taken over END_DIRECTION_SPAN of it.
    const std::vector<Vec2> bend = {{0, 0}, {4, 0}, {4, 0.1f}};
    // The last stretch alone points straight up, (0, 1), so an outward.x above 0.8 needs a
    // direction measured from further back.
    const auto ends = StrokeRules::EndsOf(bend);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].at, (Vec2{0, 0}));
    EXPECT_NEAR(ends[0].outward.x, -1, 1e-6f);
    EXPECT_EQ(ends[1].at, (Vec2{4, 0.1f}));
    EXPECT_GT(ends[1].outward.x, 0.8f) << "not turned up by the last 0.1";
    // The first and last points are 0.1 apart, which counts as closed although they differ.
    EXPECT_TRUE(StrokeRules::EndsOf({{0, 0}, {1, 0}, {1, 1}, {0, 0.1f}}).empty());
    EXPECT_TRUE(StrokeRules::EndsOf({{2, 2}}).empty());
}

TEST(StrokeRulesTest, APartIsMatchedByTheBoxCentreAndDiagonalOfTheStroke) {
    const std::vector<Vec2> part = {{0, 0}, {3, 0}, {3, 4}};  // diagonal 5, centre (1.5, 2)
    // Scales about the box centre before shifting, so each case changes only place or only size.
    auto moved = [&](Vec2 by, float scale) {
        std::vector<Vec2> out;
        for (Vec2 p : part) out.push_back((p - Vec2{1.5f, 2}) * scale + Vec2{1.5f, 2} + by);
        return out;
    };
    struct Case {
        const char* what;
        std::vector<Vec2> stroke;
        bool fits;
    };
    for (const Case& c :
         {Case{"itself", part, true}, Case{"0.45 off", moved({0.45f, 0}, 1), true},
          Case{"0.55 off", moved({0, -0.55f}, 1), false},
          Case{"a third larger", moved({}, 1.33f), true},
          Case{"two fifths smaller", moved({}, 0.6f), false}, Case{"nothing", {}, false}})
        EXPECT_EQ(StrokeRules::AtPlaceAndSize(c.stroke, part), c.fits) << c.what;
    // On a small part the size may be off by SIZE_TOLERANCE_MIN rather than by its share.
    const std::vector<Vec2> dot = {{0, 0}, {0.3f, 0.4f}};
    // Diagonal 1 against 0.5 about the same centre (0.15, 0.2): double the size, yet only 0.5
    // units off.
    EXPECT_TRUE(StrokeRules::AtPlaceAndSize({{-0.15f, -0.2f}, {0.45f, 0.6f}}, dot));
}

}  // namespace
