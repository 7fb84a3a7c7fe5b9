// Every phone and tablet shape, portrait, from 3:4 to 9:21, and a desktop window on its side:
// the picture card and every control of the game, result and settings screens are whole on
// screen, clear of its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameScreenFixture.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "screens/GameDrawLayout.h"
#include "screens/ResultController.h"
#include "screens/SettingController.h"

namespace {

using screens_test::GameScreenTest;
namespace L = GameDrawLayout;

struct Shape {
    int width, height;
};
const Shape SHAPES[] = {{540, 960},   {540, 1200}, {720, 1600},  {1080, 2400},
                        {1200, 1920}, {768, 1024}, {1080, 2520}, {1280, 720}};

std::string Name(const Shape& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class ScreenShapesTest : public GameScreenTest {
protected:
    // Every visible graphic of the screen's canvas lies at least a pixel inside the screen,
    // but for the ones that are meant to fill it.
    void ExpectWhole(const Controller& screen, const std::string& what) {
        const ui::Canvas* canvas = screen.Canvas();
        ASSERT_NE(canvas, nullptr) << what;
        int checked = 0;
        for (ui::Graphic* g : canvas->gameObject().GetComponentsInChildren<ui::Graphic>()) {
            const std::string& name = g->gameObject().name();
            if (!g->enabled() || name == "Backdrop" || name == "Rays" ||
                name == Controller::SHIELD_NAME)
                continue;
            const ui::RectTransform* rt = g->rectTransform();
            if (!rt || rt->lossyScale().x == 0) continue;  // not popped in yet
            engine::Vec3 corners[4];
            rt->GetLocalCorners(corners);
            for (const engine::Vec3& c : corners) {
                const engine::Vec2 p = canvas->LocalToScreen(*rt, c.xy());
                EXPECT_GE(p.x, 1) << what << ": " << name;
                EXPECT_LE(p.x, device::Screen::width() - 1) << what << ": " << name;
                EXPECT_GE(p.y, 1) << what << ": " << name;
                EXPECT_LE(p.y, device::Screen::height() - 1) << what << ": " << name;
            }
            ++checked;
        }
        EXPECT_GT(checked, 5) << what;
    }
    // The picture card with its shadow, through the world camera.
    void ExpectCardWhole(const GameDrawController& screen, const std::string& what) {
        const render::Camera* camera = screen.m_Camera.get();
        ASSERT_NE(camera, nullptr);
        const float half = L::PICTURE_SIZE / 2 + 0.25f;
        const engine::Vec3 centre = screen.levelPicture->transform().position();
        for (float dx : {-half, half})
            for (float dy : {-half, half}) {
                const engine::Vec3 p = camera->WorldToScreenPoint(centre + engine::Vec3{dx, dy, 0});
                EXPECT_GE(p.x, 1) << what;
                EXPECT_LE(p.x, device::Screen::width() - 1) << what;
                EXPECT_GE(p.y, 1) << what;
                EXPECT_LE(p.y, device::Screen::height() - 1) << what;
            }
    }
    static bool OnTop(const std::string& name) {
        const Controller* top = Manager::TopController();
        return top && top->SceneName() == name && !Manager::IsActiveShield();
    }
};

TEST_F(ScreenShapesTest, TheGameScreenIsWholeBeforeAndAfterTheWin) {
    for (const Shape& shape : SHAPES) {
        device::Screen::SetSize(shape.width, shape.height);
        GameDrawController& screen = Open(1);
        Step(2);
        ExpectWhole(screen, Name(shape) + " playing");
        ExpectCardWhole(screen, Name(shape));
        screen.drawDotStageSetup->onDrawScore.Raise(1);
        Step(50);  // the next-stage button and the cheer have grown in
        ExpectWhole(screen, Name(shape) + " won");
    }
}

TEST_F(ScreenShapesTest, TheResultAndSettingsScreensAreWhole) {
    for (const Shape& shape : SHAPES) {
        device::Screen::SetSize(shape.width, shape.height);
        GameDrawController& screen = Open(1);
        SettingController::Open();
        ASSERT_TRUE(StepUntil([] { return OnTop(SettingController::SETTING_SCENE_NAME); }));
        ExpectWhole(*Manager::TopController(), Name(shape) + " settings");
        Manager::Close();
        ASSERT_TRUE(StepUntil([] { return OnTop(GameDrawController::GAMEDRAW_SCENE_NAME); }));

        screen.drawDotStageSetup->onDrawScore.Raise(1);
        ASSERT_TRUE(StepUntil([] { return OnTop(ResultController::RESULT_SCENE_NAME); }));
        Step(60);  // the buttons have slid up
        ExpectWhole(*Manager::TopController(), Name(shape) + " result");
    }
}

TEST_F(ScreenShapesTest, AWindowResizedWhilePlayingKeepsTheLayoutWhole) {
    GameDrawController& screen = Open(1);
    for (const Shape& shape : SHAPES) {
        device::Screen::SetSize(shape.width, shape.height);
        Step(2);
        ExpectWhole(screen, Name(shape) + " resized");
        ExpectCardWhole(screen, Name(shape) + " resized");
    }
}

}  // namespace
