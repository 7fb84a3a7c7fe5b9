/*
 * Checks the layout arithmetic of UI rectangles and the scale of a canvas against hand-worked
 * numbers. A rectangle's size is the parent's size times the anchor span plus sizeDelta, and its
 * position is measured from the anchors, in a parent whose origin is its own pivot. Tests that
 * resize the root call SyncLayout on the child before reading its position.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiFactory.h"

namespace {

class RectTransformTest : public ::testing::Test {
protected:
    ui::RectTransform& Root(engine::Vec2 size) {
        auto& rt = ui::RectOf(engine.world().CreateObject<ui::RectTransform>("root"));
        rt.sizeDelta = size;
        return rt;
    }
    engine::Engine engine;
};

TEST_F(RectTransformTest, AnchorsAndSizeDeltaGiveTheRectangle) {
    ui::RectTransform& root = Root({400, 200});
    struct Case {
        engine::Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        render::Rect rect;      // local, relative to the pivot
        engine::Vec2 position;  // local position in the parent
    };
    // Third row: the anchors meet at the parent's upper right corner, (200, 100) from its centre,
    // and the offset of -5 gives (195, 95). Fourth row: half the width and the full height give
    // 200 x 200, placed by its lower left corner at (-200, -100).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {10, 0}, {-25, -10, 50, 20}, {10, 0}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}, {0, 0}},
        {{1, 1}, {1, 1}, {1, 1}, {30, 30}, {-5, -5}, {-30, -30, 30, 30}, {195, 95}},
        {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 200}, {-200, -100}},
    };
    for (const Case& c : cases) {
        auto& rt = ui::CreateElement(root, "e", {});
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        // Set last, because the local position that results depends on the anchors and the pivot.
        rt.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt.rect(), c.rect);
        EXPECT_EQ(rt.localPosition().xy(), c.position);
    }
}

TEST_F(RectTransformTest, AnchoredPositionSurvivesParentResizeAndFollowsPlainMoves) {
    ui::RectTransform& root = Root({400, 200});
    auto& corner = ui::CreateElement(root, "corner", {20, 20});
    corner.Place({1, 1}, {20, 20}, {-10, -10});
    EXPECT_EQ(corner.localPosition().xy(), (engine::Vec2{190, 90}));

    root.sizeDelta = {600, 300};
    // The corner is now at (300, 150), so the same offset of -10 gives (290, 140).
    corner.SyncLayout();
    EXPECT_EQ(corner.anchoredPosition(), (engine::Vec2{-10, -10}));
    EXPECT_EQ(corner.localPosition().xy(), (engine::Vec2{290, 140}));

    // Moving through the plain transform (as a tween does) moves the anchored position too.
    corner.SetLocalPosition({280, 140, 0});
    // 280 - 300 = -20 across, while the height is unchanged at 140 - 150 = -10.
    EXPECT_EQ(corner.anchoredPosition(), (engine::Vec2{-20, -10}));
    root.sizeDelta = {400, 200};
    corner.SyncLayout();
    EXPECT_EQ(corner.localPosition().xy(), (engine::Vec2{180, 90}));
}

TEST_F(RectTransformTest, OffsetsAndStretch) {
    ui::RectTransform& root = Root({300, 100});
    auto& panel = ui::CreateElement(root, "panel", {});
    panel.Stretch({10, 20}, {30, 40});
    // 300 - 10 - 30 = 260 wide and 100 - 20 - 40 = 40 high, around a central pivot.
    EXPECT_EQ(panel.rect(), (render::Rect{-130, -20, 260, 40}));
    EXPECT_EQ(panel.offsetMin(), (engine::Vec2{10, 20}));
    // Negative, because it is measured from the parent's upper right corner inwards.
    EXPECT_EQ(panel.offsetMax(), (engine::Vec2{-30, -40}));
}

TEST(CanvasScaler, ScaleFollowsWidthHeightOrTheirGeometricBlend) {
    ui::CanvasScaler scaler;  // 640 x 1136
    struct Case {
        float match;
        engine::Vec2 screen;
        float scale;
    };
    // At 1280 x 568 the width asks for 2 and the height for 0.5; the geometric blend is sqrt(2 *
    // 0.5) = 1, where a plain average would give 1.25.
    const Case cases[] = {
        {0, {320, 1136}, 0.5f},    {1, {320, 1136}, 1.0f}, {0.5f, {1280, 568}, 1.0f},
        {0.5f, {640, 1136}, 1.0f}, {7, {640, 2272}, 2.0f},  // match clamps to 1
        {0, {0, 0}, 1.0f},                                  // a minimised window
    };
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5) << c.match;
    }
}

}  // namespace
