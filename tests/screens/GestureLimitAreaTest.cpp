/*
 * Places a limit area through an orthographic camera and checks where it falls in screen pixels,
 * first as a rectangle at several screen sizes, then as a hit area at several angles. The fixture
 * builds the camera and the area before each test. Each test sets the screen size before it places
 * the area and reads the result back.
 */
#include "screens/GestureLimitArea.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "screens/GameDrawLayout.h"
#include "support/EngineFixture.h"

namespace {

namespace L = GameDrawLayout;

class GestureLimitAreaTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::GameObject& cameraObject = world.CreateObject("camera");
        cameraObject.transform().SetPosition({L::CAMERA_X, L::CAMERA_Y, L::CAMERA_Z});
        camera = &cameraObject.AddComponent<render::Camera>();
        camera->orthographicSize = L::CAMERA_ORTHOGRAPHIC_SIZE;
        area = &world.CreateObject("limit").AddComponent<GestureLimitArea>();
        area->worldCamera = camera;
    }
    // Both components sit on objects created in the world; these pointers only refer to them.
    render::Camera* camera = nullptr;
    GestureLimitArea* area = nullptr;
};

// The rectangle lands where the content was checked: layout units from the screen's centre,
// 0.75 pixels each on the 540 x 960 screen, lifted by 40 layout units with the picture.
TEST_F(GestureLimitAreaTest, TheRectangleLandsWhereTheContentToolPutsIt) {
    struct Case {
        int width, height;
        render::Rect expected;
    };
    // First row: the centre is x = 270 + 90 * 0.75 = 337.5 and y = 480 + (124 + 40) * 0.75 = 603.
    // The size is 157.5 x 174.75, so the lower left corner is 258.75, 515.625. The third row keeps
    // the height and so the scale; only the centre moves, from 270 to 360.
    const Case cases[] = {
        {540, 960, {258.75f, 515.625f, 157.5f, 174.75f}},
        {1080, 1920, {517.5f, 1031.25f, 315, 349.5f}},
        {720, 960, {348.75f, 515.625f, 157.5f, 174.75f}},  // wider: more room at the sides
    };
    for (const Case& c : cases) {
        device::Screen::SetSize(c.width, c.height);
        area->Place({90, 124}, {210, 233}, 0, L::PICTURE_LIFT_Y);  // a gesture picture's rectangle
        const render::Rect r = area->ClampRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.width << "x" << c.height;
    }
}

TEST_F(GestureLimitAreaTest, ARotatedRectangleCoversItsTurnedShape) {
    device::Screen::SetSize(540, 960);
    // 200 x 40 layout units (150 x 30 pixels) about the screen's centre.
    struct Case {
        float angle;
        engine::Vec2 point;
        bool inside;
    };
    // The half sizes are 75 and 15 pixels, so 70 along the length is inside and 70 across it is
    // outside. At 45 degrees the point (+40, +40) lies about 56.6 along the length, while (+40,
    // -40) lies about 56.6 across it.
    const Case cases[] = {
        {0, {270 + 70, 480}, true},       {0, {270, 480 + 70}, false},
        {90, {270 + 70, 480}, false},     {90, {270, 480 + 70}, true},
        {45, {270 + 40, 480 + 40}, true}, {45, {270 + 40, 480 - 40}, false},
    };
    for (const Case& c : cases) {
        area->Place({0, 0}, {200, 40}, c.angle, 0);
        EXPECT_EQ(area->ContainsScreenPoint(c.point, nullptr), c.inside)
            << c.angle << " degrees, " << c.point.x << "," << c.point.y;
    }
}

}  // namespace
