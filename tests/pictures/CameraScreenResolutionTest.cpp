#include "pictures/CameraScreenResolution.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pictures/CanvasScreenFit.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

class CameraFitTest : public EngineTest {
protected:
    // A camera at z = -10 with its fitter, on a screen of that size.
    CameraScreenResolution& Fitted(int width, int height, bool onlyThinner = false,
                                   int adaptPosition = 0) {
        device::Screen::SetSize(width, height);
        // Set up before it wakes, as a scene does.
        engine::GameObject& object = world.CreateObject("Main Camera");
        object.SetActive(false);
        object.transform().SetPosition({0, 0, -10});
        camera = &object.AddComponent<render::Camera>();
        camera->orthographicSize = 6.4f;
        auto& fit = object.AddComponent<CameraScreenResolution>();
        fit.onlyScaleThinnerScreen = onlyThinner;
        fit.adaptPosition = adaptPosition;
        object.SetActive(true);  // awake: fitted
        Step();
        return fit;
    }
    render::Camera* camera = nullptr;
};

TEST_F(CameraFitTest, TheReferenceWidthStaysVisibleOnEveryShape) {
    struct Case {
        int width, height;
        bool onlyThinner;
        float size;
    };
    const Case cases[] = {
        {1080, 1920, false, 6.4f},  // the reference itself
        {1080, 2340, false, 7.8f},  // 3.6 / 0.4615
        {720, 1600, false, 8.0f},   // 9:20
        {1080, 2520, false, 8.4f},  // 9:21
        {768, 1024, false, 4.8f},   // 3:4 keeps the width: the height is cut
        {768, 1024, true, 6.4f},    // ... unless wider screens keep the reference
        {1200, 1920, true, 6.4f},   // 10:16
        {720, 1600, true, 8.0f},    // thinner screens fit either way
    };
    for (const Case& c : cases) {
        CameraScreenResolution& fit = Fitted(c.width, c.height, c.onlyThinner);
        EXPECT_NEAR(camera->orthographicSize, c.size, 0.01f) << c.width << "x" << c.height;
        // The whole 7.2-unit width is in view.
        EXPECT_GE(camera->orthographicSize * camera->aspect() + 1e-4f, 3.6f)
            << c.width << "x" << c.height;
        world.Destroy(fit.gameObject());
        Step();
    }
}

TEST_F(CameraFitTest, AdaptPositionKeepsTheTopOrBottomEdgeWhereTheReferencePutIt) {
    for (int adapt : {1, -1, 0}) {
        CameraScreenResolution& fit = Fitted(1080, 2340, false, adapt);
        const float y = camera->transform().position().y;
        // 1.4 units down for the top edge, up for the bottom one.
        EXPECT_NEAR(y, -1.4f * static_cast<float>(adapt), 0.01f) << adapt;
        EXPECT_NEAR(y + camera->orthographicSize * (adapt >= 0 ? 1.0f : -1.0f),
                    adapt == 0 ? 7.8f : 6.4f * static_cast<float>(adapt), 0.01f)
            << adapt;
        EXPECT_NEAR(fit.GetAdaptDelta(), y, 0.01f) << adapt;
        EXPECT_NEAR(fit.GetScaleRatio(), 0.5625f / (1080.0f / 2340.0f), 1e-4f);
        world.Destroy(fit.gameObject());
        Step();
    }
}

TEST_F(CameraFitTest, AScreenWiderThanTheReferenceKeepsTheReferenceWhenAsked) {
    Fitted(1920, 1080, true);  // a desktop window on its side
    EXPECT_NEAR(camera->orthographicSize, 6.4f, 1e-4f);
}

TEST_F(CameraFitTest, TheReferenceViewStaysInsideTheSafeArea) {
    // On a 1080 x 2340 phone the layout, centred on the screen, must clear the insets on both
    // sides of the centre.
    const struct {
        render::Rect safe;
        float pixelsPerUnit;  // of the fitted camera
    } cases[] = {
        {{}, 150},                          // the width binds: 1080 / 7.2
        {{0, 60, 1080, 2160}, 150},         // a notch and a bar leave 1050 above the centre: still
        {{0, 0, 1080, 1900}, 730 / 6.4f},   // a deep inset above: 730 pixels for 6.4 units
        {{40, 0, 1000, 2340}, 500 / 3.6f},  // rounded sides: 500 pixels for 3.6 units
    };
    for (const auto& c : cases) {
        device::Screen::SetSafeArea(c.safe);
        CameraScreenResolution& fit = Fitted(1080, 2340, true);
        EXPECT_NEAR(2340 / (2 * camera->orthographicSize), c.pixelsPerUnit, 0.01f)
            << c.safe.y << " " << c.safe.height;
        world.Destroy(fit.gameObject());
        Step();
    }
}

TEST_F(CameraFitTest, AResizedWindowIsRefittedEveryFrameWhenAsked) {
    CameraScreenResolution& fit = Fitted(540, 960, true);
    fit.updatePerFrame = true;
    device::Screen::SetSize(720, 1600);
    Step();
    EXPECT_NEAR(camera->orthographicSize, 8.0f, 0.01f);
    device::Screen::SetSize(1280, 720);
    Step();
    EXPECT_NEAR(camera->orthographicSize, 6.4f, 0.01f);
}

TEST_F(CameraFitTest, AShakeSwingsFiveTimesASecondDiesAwayAndComesBackToRest) {
    CameraScreenResolution& fit = Fitted(1080, 1920);
    fit.ShakeCam({1, 0, 0});
    EXPECT_EQ(fit.camState, CameraScreenResolution::CamState::shaking);
    float widest = 0;
    int crossings = 0;
    float previous = 0;
    for (int frame = 0; frame < 59; ++frame) {
        Step();
        const float x = fit.transform().position().x;
        widest = std::max(widest, std::fabs(x));
        if (frame > 0 && (x > 0) != (previous > 0)) ++crossings;
        previous = x;
        ASSERT_EQ(fit.camState, CameraScreenResolution::CamState::shaking) << frame;
    }
    // shakeMargin x shakeTime at the start; the widest swing seen is at the first turn.
    EXPECT_GT(widest, 0.85f);
    EXPECT_LE(widest, 1);
    EXPECT_NEAR(crossings, 10, 1);  // five swings each way in a second
    Step(2);
    EXPECT_EQ(fit.camState, CameraScreenResolution::CamState::still);
    EXPECT_EQ(fit.transform().position(), (engine::Vec3{0, 0, -10}));
}

TEST_F(CameraFitTest, AShakeRunsInGameTime) {
    CameraScreenResolution& fit = Fitted(1080, 1920);
    fit.ShakeCam({0, 1, 0});
    Step(3);
    engine::Time::SetTimeScale(0);
    Step(120);
    EXPECT_EQ(fit.camState, CameraScreenResolution::CamState::shaking);
}

// The canvas's fit matches the camera's: 100 canvas units a world unit at every shape, with the
// 720 x 1280 reference inside the screen (and its safe area).
TEST_F(CameraFitTest, CanvasAndCameraAgreeOnEveryShape) {
    const struct {
        int width, height;
        render::Rect safe;
    } screens[] = {
        {540, 960, {}},   {540, 1200, {}}, {720, 1600, {}}, {1080, 2400, {}},
        {1200, 1920, {}}, {768, 1024, {}}, {1280, 720, {}}, {1080, 2340, {0, 60, 1080, 2160}}};
    for (const auto& s : screens) {
        device::Screen::SetSafeArea(s.safe);
        CameraScreenResolution& fit = Fitted(s.width, s.height, true);
        ui::Canvas& canvas = ui::CreateCanvas(world, "Canvas", 0, 1);
        canvas.GetComponent<ui::CanvasScaler>()->referenceResolution = {720, 1280};
        canvas.gameObject().AddComponent<CanvasScreenFit>();
        Step();
        const float pixelsPerUnit = static_cast<float>(s.height) / (2 * camera->orthographicSize);
        const std::string shape = std::to_string(s.width) + "x" + std::to_string(s.height);
        EXPECT_NEAR(canvas.scaleFactor() * 100, pixelsPerUnit, 0.01f) << shape;
        const render::Rect safe = device::Screen::safeArea();
        const float halfWidth = 360 * canvas.scaleFactor(), halfHeight = 640 * canvas.scaleFactor();
        EXPECT_LE(s.width / 2.0f + halfWidth, safe.x + safe.width + 0.01f) << shape;
        EXPECT_GE(s.width / 2.0f - halfWidth, safe.x - 0.01f) << shape;
        EXPECT_LE(s.height / 2.0f + halfHeight, safe.y + safe.height + 0.01f) << shape;
        EXPECT_GE(s.height / 2.0f - halfHeight, safe.y - 0.01f) << shape;
        world.Destroy(fit.gameObject());
        world.Destroy(canvas.gameObject());
        Step();
    }
}

}  // namespace
