#include "pictures/StagePictureControl.h"

#include <gtest/gtest.h>

#include "pictures/PictureFixture.h"
#include "platform/ui/UiFactory.h"

namespace {

class StagePictureControlTest : public PictureTest {
protected:
    StagePictureControl& MakePicture() {
        ui::Canvas& canvas = ui::CreateCanvas(engineRun->world(), "Canvas");
        ui::Image& image = ui::CreateImage(ui::RectOf(canvas.gameObject()), "Picture", {1, 1});
        auto& control = image.gameObject().AddComponent<StagePictureControl>();
        control.pictureDrawing = &image;
        return control;
    }
};

TEST_F(StagePictureControlTest, SetupLiftsThePictureAtOnceUnlessAskedNotTo) {
    const std::pair<bool, float> cases[] = {{false, 0.4f}, {true, 0}};
    for (const auto& [moveUpABit, lift] : cases) {
        StagePictureControl& control = MakePicture();
        control.transform().SetPosition({1, 2, 3});
        control.Setup("ANIMAL_01", moveUpABit);
        EXPECT_EQ(control.stageID, "ANIMAL_01");
        const engine::Vec3 p = control.transform().position();
        EXPECT_FLOAT_EQ(p.x, 1);
        EXPECT_FLOAT_EQ(p.y, 2 + lift) << "moveUpABit " << moveUpABit;
        EXPECT_FLOAT_EQ(p.z, 3);
    }
}

TEST_F(StagePictureControlTest, ShowsThePuzzleThenSwapsToTheSolutionOnCorrect) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    StagePictureControl& control = MakePicture();
    control.Setup("ANIMAL_01", true);
    control.OnCorrect();  // before either image has arrived
    ui::Image& image = *control.pictureDrawing;
    ASSERT_TRUE(FramesUntil([&] { return image.sprite != nullptr; }));
    EXPECT_EQ(image.sprite->name, "ANIMAL_01");
    EXPECT_EQ(ui::RectOf(image.gameObject()).sizeDelta, (engine::Vec2{PICTURE_SIZE, PICTURE_SIZE}))
        << "native size";
    ASSERT_TRUE(FramesUntil([&] { return control.afterSprite != nullptr; }));
    EXPECT_EQ(control.afterSprite->name, "ANIMAL_01_2");
    // The 10 ms wait is shorter than a frame: the swap comes with the next frame at the latest.
    if (image.sprite != control.afterSprite) Frame();
    EXPECT_EQ(image.sprite, control.afterSprite);
}

TEST_F(StagePictureControlTest, SolutionNeverArrivingLeavesAnEmptyImageAfterTheWait) {
    // ANIMAL_01_2 shows as the puzzle; its own solution ANIMAL_01_2_2 does not exist.
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    StagePictureControl& control = MakePicture();
    control.Setup("ANIMAL_01_2", true);
    ui::Image& image = *control.pictureDrawing;
    ASSERT_TRUE(FramesUntil([&] { return image.sprite != nullptr; }));
    ASSERT_TRUE(FramesUntil([] { return !StageResLoader::Instance().atlasLoadRunning; }));
    Frame();
    control.OnCorrect();
    // One try per frame at most, as the 10 ms wait is shorter than a frame.
    int frames = 0;
    while (image.sprite && frames < StagePictureControl::ON_CORRECT_TRIES + 10) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_GE(frames, StagePictureControl::ON_CORRECT_TRIES);
    EXPECT_EQ(control.afterSprite, nullptr);
}

TEST_F(StagePictureControlTest, PictureGoneBeforeItsSpritesArriveIsLeftAlone) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    StagePictureControl& control = MakePicture();
    control.Setup("ANIMAL_01", true);
    engineRun->world().Destroy(control.gameObject());
    Frame();
    // The loader finishes the loads it had started and serves the next picture as usual.
    StagePictureControl& next = MakePicture();
    next.Setup("ANIMAL_01", true);
    ASSERT_TRUE(FramesUntil([&] { return next.afterSprite != nullptr; }));
    EXPECT_EQ(next.pictureDrawing->sprite->name, "ANIMAL_01");
}

}  // namespace
