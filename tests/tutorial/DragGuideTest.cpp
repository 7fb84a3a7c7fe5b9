/*
 * Checks the guiding hand in two layers: first the path arithmetic as plain static functions, then
 * the component moving real objects frame by frame. The second layer builds a guide with a hand
 * and a trail, gives it a path, steps the manual clock at 60 frames a second and reads positions
 * back. Expected positions follow from a speed of 3 units a second and a rest of half a second at
 * the end.
 */
#include "tutorial/DragGuide.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

// --- Where the hand is along a path -------------------------------------------------------

struct AlongCase {
    const char* what;
    std::vector<Vec3> path;
    float distance;
    Vec3 point;
    std::size_t tracedPoints;  // the path behind the hand, the hand's own point included
};

TEST(DragGuidePath, TheHandMovesAlongTheSegmentsAndStopsAtTheEnd) {
    const std::vector<Vec3> corner = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    // The corner path has legs of 3 and 4. At distance 5 the first leg uses 3, which leaves 2 on
    // the second: (3, 2, 0), with start, corner and hand traced. At the start and at the corner
    // the hand's own point is counted again beside the path point it sits on, while beyond the end
    // the last point counts once.
    const AlongCase cases[] = {
        {"start", corner, 0, {0, 0, 0}, 2},
        {"first segment", corner, 1.5f, {1.5f, 0, 0}, 2},
        {"the corner", corner, 3, {3, 0, 0}, 3},
        {"second segment", corner, 5, {3, 2, 0}, 3},
        {"beyond the end", corner, 50, {3, 4, 0}, 3},
        {"a repeated point", {{0, 0, 0}, {0, 0, 0}, {0, 2, 0}}, 1, {0, 1, 0}, 3},
        {"one point", {{1, 1, 0}}, 2, {1, 1, 0}, 1},
        {"no point", {}, 1, {0, 0, 0}, 0},
    };
    for (const AlongCase& c : cases) {
        std::vector<Vec3> traced;
        const Vec3 point = DragGuide::PointAlong(c.path, c.distance, &traced);
        EXPECT_NEAR((point - c.point).Magnitude(), 0, 1e-5f) << c.what;
        EXPECT_EQ(traced.size(), c.tracedPoints) << c.what;
        if (!traced.empty()) {
            EXPECT_NEAR((traced.back() - c.point).Magnitude(), 0, 1e-5f) << c.what;
        }
    }
    EXPECT_FLOAT_EQ(DragGuide::Length(corner), 7);
}

// --- The hand on screen -------------------------------------------------------------------

class DragGuideTest : public testing_support::EngineTest {
protected:
    DragGuideTest() {
        engine::GameObject& object = world.CreateObject("DragGuide");
        guide = &object.AddComponent<DragGuide>();
        hand = &world.CreateObject("Hand", &object.transform());
        // Starts hidden, so that a visible hand later proves FollowPath switched it on.
        hand->SetActive(false);
        guide->handGuide = hand;
        trail =
            &world.CreateObject("Trail", &object.transform()).AddComponent<render::LineRenderer>();
        guide->trail = trail;
        Step();
    }
    Vec3 HandAt() const { return hand->transform().position(); }
    // Frames of 1/60 s: the engine's pacing moves the manual clock on.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    DragGuide* guide = nullptr;
    engine::GameObject* hand = nullptr;
    render::LineRenderer* trail = nullptr;
};

TEST_F(DragGuideTest, TheHandTracesThePathRestsAtItsEndAndStartsOver) {
    // 3 units at 3 units a second: one second to trace it.
    guide->FollowPath({{0, 0, 0}, {3, 0, 0}});
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(guide->showingHandGuide);
    EXPECT_NEAR(HandAt().x, 0, 1e-4f);
    Seconds(0.5);
    // The tolerance is a little over one frame of travel, 3 / 60 = 0.05.
    EXPECT_NEAR(HandAt().x, 1.5f, 0.06f);
    EXPECT_NEAR(trail->positions().back().x, HandAt().x, 1e-4f);
    Seconds(0.6);  // at the end, resting
    EXPECT_NEAR(HandAt().x, 3, 1e-4f);
    // Now 1.4 s in: the end was reached at 1.0 s and the rest lasts until 1.5 s.
    Seconds(0.3);
    EXPECT_NEAR(HandAt().x, 3, 1e-4f);
    // At 1.7 s the second pass is 0.2 s old, so the hand is near x = 0.6.
    Seconds(0.3);  // half a second's rest is over: the next pass has begun
    EXPECT_LT(HandAt().x, 1);
    EXPECT_LT(trail->positions().back().x, 1);
}

TEST_F(DragGuideTest, StoppedTheHandStaysWhereItIsAndHiddenItIsGone) {
    guide->FollowPath({{0, 0, 0}, {3, 0, 0}});
    Seconds(0.5);
    guide->StopCoDragGuide();
    const float stopped = HandAt().x;
    Seconds(1);
    EXPECT_FLOAT_EQ(HandAt().x, stopped);
    EXPECT_TRUE(hand->activeSelf());

    guide->FollowPath({{0, 0, 0}, {3, 0, 0}});
    Seconds(0.2);
    guide->HideDragGuide();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(guide->showingHandGuide);
    EXPECT_TRUE(trail->positions().empty());
    EXPECT_FALSE(guide->currentCoDragGuide);
}

TEST_F(DragGuideTest, ANewPathReplacesTheOldAndAnEmptyOneShowsNothing) {
    guide->FollowPath({{0, 0, 0}, {3, 0, 0}});
    Seconds(0.5);
    // The new path runs along y at x = 0, so any movement left over from the old one would show in
    // x.
    guide->FollowPath({{0, 5, 0}, {0, 8, 0}});
    EXPECT_NEAR(HandAt().y, 5, 1e-4f);
    Seconds(0.5);
    EXPECT_NEAR(HandAt().x, 0, 1e-4f);
    EXPECT_NEAR(HandAt().y, 6.5f, 0.06f);

    // An empty path hides a hand already on screen instead of leaving it at its last place.
    guide->FollowPath({});
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(guide->currentCoDragGuide);
}

}  // namespace
