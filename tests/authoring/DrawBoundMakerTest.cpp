// The drawing-limit rectangle as the author drags it over a gesture picture, and what reaches
// the picture's row.
#include <gtest/gtest.h>

#include "authoring/AuthoringJournal.h"
#include "authoring/LevelMakerFixture.h"

namespace authoring_test {
namespace {

using engine::Vec2;

// One drag and the size it must give. Width is to.x - from.x and height is from.y - to.y, times a
// hundred, so dragging right and down is positive. From (-1, 1) to (1, -0.5) gives 200 by 150.
struct DragCase {
    const char* what;
    Vec2 from, to;  // unlifted world units
    Vec2 size;      // layout units (a hundred to a world unit)
};

TEST_F(LevelMakerTest, TheRectangleSpansTheDragAndKeepsTheSignOfItsDirection) {
    const DragCase cases[] = {
        {"right and down", {-1, 1}, {1, -0.5f}, {200, 150}},
        {"left and up", {1, -0.5f}, {-1, 1}, {-200, -150}},
        {"right and up", {-1, -1}, {0.5f, 0}, {150, -100}},
    };
    LevelMakerController& maker = OpenOn(GesturePicture());
    for (const DragCase& c : cases) {
        TurnTo(maker, 2);
        Click(*maker.toggleSetBoundBtn);
        ASSERT_TRUE(maker.isSettingBound) << c.what;
        EXPECT_EQ(maker.setBoundBtnText->text, LevelMakerController::DONE_SET_BOUND_TEXT);
        EXPECT_FALSE(maker.gestureRecorder->isEnabled) << "no template is recorded meanwhile";
        EXPECT_FALSE(maker.toggleDrawBtn->interactable);
        // Counted before the drag and compared after it, to show that the stroke was not taken for
        // a template.
        const std::size_t templates = maker.gestureRecorder->gl()->Library().size();
        DragWorld(maker, {c.from, c.to});
        // In memory on release; written only when the setting ends.
        EXPECT_FLOAT_EQ(maker.pictureData->bound_width, c.size.x) << c.what;
        // Holds because neighbouring cases differ in width: the row still has the value from
        // before this drag.
        EXPECT_NE(Row(GesturePicture()).bound_width, c.size.x) << c.what;
        Click(*maker.toggleSetBoundBtn);
        EXPECT_FALSE(maker.isSettingBound);
        EXPECT_EQ(maker.setBoundBtnText->text, LevelMakerController::SET_BOUND_TEXT);
        EXPECT_TRUE(log.Contains("Bound data saved"));
        const PictureData row = Row(GesturePicture());
        EXPECT_NEAR(row.bound_width, c.size.x, 0.01) << c.what;
        EXPECT_NEAR(row.bound_height, c.size.y, 0.01) << c.what;
        // Stored by its centre, as the game screen places it.
        EXPECT_NEAR(row.bound_x, (c.from.x + c.to.x) * 50, 0.01) << c.what;
        EXPECT_NEAR(row.bound_y, (c.from.y + c.to.y) * 50, 0.01) << c.what;
        EXPECT_EQ(maker.gestureRecorder->gl()->Library().size(), templates) << c.what;
        EXPECT_TRUE(maker.gestureRecorder->isEnabled);
        // Placed with zero values, so the next case does not begin with this one's rectangle.
        maker.drawBoundMaker->gestureLimitRectBounds->Place({}, {}, 0);
    }
    std::string error;
    // The journal names the columns written, not how often: three saves leave one set of five,
    // with the angle in it though no case turned the rectangle.
    EXPECT_EQ(AuthoringJournal::Read(root / "data", error)->at(GesturePicture()),
              (std::set<std::string>{"bound_angle_z", "bound_height", "bound_width", "bound_x",
                                     "bound_y"}));
}

TEST_F(LevelMakerTest, RotatingTurnsTheLowerSideTowardsTheFingerAndTurningThePageSaves) {
    LevelMakerController& maker = OpenOn(GesturePicture());
    maker.GoToScreen(2);
    maker.ToggleSetBound();
    DragWorld(maker, {{-1, 1}, {1, -1}});  // centred on the picture's centre
    maker.toggleRotateBound->SetIsOn(true);
    // Where the finger goes, and the angle expected: straight below the centre is 0, to the right
    // 90, to the left -90, above 180.
    struct Turn {
        Vec2 finger;
        float degrees;
    };
    for (const Turn& t :
         {Turn{{0, -2}, 0}, Turn{{2, 0}, 90}, Turn{{-2, 0}, -90}, Turn{{0, 2}, 180}}) {
        DragWorld(maker, {t.finger});
        // Only the size of the angle is compared, as half a turn may come as 180 or -180. The row
        // read at the end must hold +90, sign included.
        EXPECT_NEAR(std::fabs(maker.pictureData->bound_angle_z), std::fabs(t.degrees), 0.01)
            << t.finger.x << ", " << t.finger.y;
        EXPECT_NEAR(maker.pictureData->bound_width, 200, 0.01) << "turning keeps the size";
    }
    // The loop ended on half a turn; this leaves a different angle for the page turn to save.
    DragWorld(maker, {{2, 0}});
    // The pages scroll; turning to another one ends the setting, saved.
    maker.GoToScreen(0);
    ASSERT_TRUE(StepUntil([&maker] { return !maker.isSettingBound; }));
    EXPECT_NEAR(Row(GesturePicture()).bound_angle_z, 90, 0.01);
}

TEST_F(LevelMakerTest, ADotPathPictureHasNoRectangleToSet) {
    LevelMakerController& maker = OpenOn(DotPicture());
    // For a dot path, bound_width holds the check radius, so saving a rectangle would overwrite
    // it.
    const float radius = Row(DotPicture()).bound_width;
    EXPECT_FALSE(maker.toggleSetBoundBtn->interactable);
    EXPECT_FALSE(maker.boundView->activeSelf());
    TurnTo(maker, 2);
    // The button is not interactable, so the click must change nothing.
    Click(*maker.toggleSetBoundBtn);
    EXPECT_FALSE(maker.isSettingBound);
    EXPECT_EQ(Row(DotPicture()).bound_width, radius) << "the radius is no rectangle's width";
}

}  // namespace
}  // namespace authoring_test
