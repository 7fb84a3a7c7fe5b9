/*
 * Tests two small components, one cycling an image through sprites and one turning a transform.
 * The sprite choice is first checked as a plain function of seconds, then both run in a world
 * stepped frame by frame. Time scale is shared by the whole engine, so a test that stops it has to
 * set it back before anything can turn again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "pictures/AutoRotate.h"
#include "pictures/SpriteAnimLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

std::shared_ptr<const render::Sprite> Named(const std::string& name) {
    auto sprite = std::make_shared<render::Sprite>();
    sprite->name = name;
    return sprite;
}

TEST(SpriteAnimLoop, FramesFollowTheSampleRateAndWrapAround) {
    SpriteAnimLoop loop;
    loop.sprites = {Named("0"), Named("1"), Named("2"), Named("3")};
    // At 1/6 s a sprite, four sprites make a cycle of 4/6 s. At 1 s six intervals have passed and
    // 6 % 4 = 2; at 60 s it is 360 % 4 = 0.
    const struct {
        float seconds;
        int frame;
    } cases[] = {{0, 0}, {0.1f, 0}, {1.0f / 6, 1}, {0.5f, 3}, {4.0f / 6, 0}, {1.0f, 2}, {60, 0}};
    for (const auto& c : cases) EXPECT_EQ(loop.FrameAt(c.seconds), c.frame) << c.seconds;
    EXPECT_FLOAT_EQ(loop.AnimChangeInterval(), 1.0f / 6);
    loop.animSampleRate = 0;  // a stopped loop shows its first sprite
    EXPECT_EQ(loop.FrameAt(3), 0);
    loop.sprites.clear();
    // With no sprites there is no valid index, and -1 says so.
    EXPECT_EQ(loop.FrameAt(3), -1);
}

class SmallAnimationsTest : public EngineTest {};

TEST_F(SmallAnimationsTest, ALoopWithoutSpritesLeavesItsImageAlone) {
    ui::Canvas& canvas = ui::CreateCanvas(world, "Canvas");
    ui::Image& image = ui::CreateImage(ui::RectOf(canvas.gameObject()), "Twinkle", {10, 10});
    const auto own = Named("own");
    image.sprite = own;
    auto& loop = image.gameObject().AddComponent<SpriteAnimLoop>();
    Step(30);
    EXPECT_EQ(image.sprite, own);
    loop.sprites = {Named("a"), Named("b")};
    Step();
    EXPECT_EQ(image.sprite->name, "a");  // the first frame shows the first sprite
    // Twelve frames are 0.2 s, past the first change at 1/6 s and before the second at 2/6 s.
    Step(12);
    EXPECT_EQ(image.sprite->name, "b");
}

TEST_F(SmallAnimationsTest, AutoRotateTurnsInGameTimeAboutItsAxis) {
    engine::GameObject& rays = world.CreateObject("Rays");
    rays.AddComponent<AutoRotate>();  // -10 degrees a second about z
    Step(61);                         // the first frame starts it, 60 more turn it
    // One second at -10 degrees; the angle reads back as 350, not -10.
    EXPECT_NEAR(rays.transform().eulerAngles().z, 350, 0.05f);
    engine::Time::SetTimeScale(0);
    Step(60);
    EXPECT_NEAR(rays.transform().eulerAngles().z, 350, 0.05f);

    engine::GameObject& tilted = world.CreateObject("Tilted");
    tilted.transform().SetEulerAngles({90, 0, 0});
    auto& own = tilted.AddComponent<AutoRotate>();
    // A turn about its own z leaves that axis where it is. Turning 90 degrees about the world's z
    // would swing it away from -y and bring up.y to 0.
    own.relativeSpace = AutoRotate::Space::Self;
    own.rotateSpeed = 90;
    engine::Time::SetTimeScale(1);
    Step(61);
    // About its own z, which the tilt turned into the world's -y.
    const engine::Vec3 up = tilted.transform().TransformDirection({0, 0, 1});
    EXPECT_NEAR(up.y, -1, 1e-3f);
}

}  // namespace
