#include "screens/StrokeFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "app/GameScreenDriving.h"
#include "app/SolutionStroke.h"
#include "data/Const.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/sdl/OffscreenRenderer.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameDrawScene.h"
#include "screens/GameSound.h"
#include "screens/ScreenParts.h"
#include "support/ShippedContent.h"

namespace {

using screens_test::GameScreenTest;

// The first stage of each judge in the shipped content.
int DotStage() {
    return testing_support::FirstStageJudgedBy(true).id;
}
int GestureStage() {
    return testing_support::FirstStageJudgedBy(false).id;
}

// --- A finished stroke: wrong, or merely over -------------------------------------------

class StrokeFeedbackTest : public GameScreenTest {
protected:
    // One position per frame, then the lift and the frames in which the judges decide.
    void Draw(const std::vector<engine::Vec2>& stroke) {
        for (engine::Vec2 p : stroke) {
            engineRun->input().SetFinger(0, p);
            Step();
        }
        engineRun->input().ReleaseFinger(0);
        Step(3);
    }
    // Bonks asked of the effects since the last look (the one-shots are taken).
    int Bonks() {
        int count = 0;
        for (const auto& shot : GameSound::Instance().effects()->TakeOneShots())
            if (shot.clip && shot.clip->name == Const::SFX_WRONG) ++count;
        return count;
    }
    static std::vector<engine::Vec2> Line(engine::Vec2 from, engine::Vec2 to, int steps) {
        std::vector<engine::Vec2> points;
        for (int i = 0; i <= steps; ++i)
            points.push_back(from + (to - from) * (static_cast<float>(i) / steps));
        return points;
    }
};

TEST_F(StrokeFeedbackTest, AWrongStrokeFlashesShakesAndBonksThenFades) {
    for (int stage : {DotStage(), GestureStage()}) {
        const std::string what = "stage " + std::to_string(stage);
        GameDrawController& screen = Open(stage);
        StrokeFeedback& feedback = *screen.strokeFeedback;
        const render::LineRenderer& echo = *feedback.echo;
        int judged = 0;
        app::StrokeWatch watch(screen, [&judged](float) { ++judged; });
        Bonks();

        // Straight across the picture's middle: judged, and wrong.
        Draw(Line({60, 510}, {480, 510}, 100));
        ASSERT_EQ(judged, 1) << what;
        ASSERT_EQ(screen.gameState, GameState::Playing) << what;
        EXPECT_EQ(feedback.look(), StrokeFeedback::Look::Wrong) << what;
        EXPECT_EQ(screen.cameraFit->camState, CameraScreenResolution::CamState::shaking) << what;
        EXPECT_GT(echo.positionCount(), 10) << what;
        // Red at the height of the shake, and wider than the live trace.
        Step(6);
        EXPECT_EQ(echo.startColor, GameDrawScene::WRONG_COLOR) << what;
        EXPECT_GT(echo.startWidth, GameDrawScene::TRACE_WIDTH) << what;
        // The bonk, once its clip is read.
        EXPECT_TRUE(StepUntil([&] { return Bonks() == 1; })) << what;
        Step(60);
        // Gone once the shake has passed and the red has faded.
        EXPECT_EQ(feedback.look(), StrokeFeedback::Look::None) << what;
        EXPECT_EQ(echo.positionCount(), 0) << what;
        EXPECT_EQ(Bonks(), 0) << what;
    }
}

TEST_F(StrokeFeedbackTest, StrokesThatDidNotRegisterOrWonFadeQuietly) {
    struct Case {
        const char* name;
        std::vector<engine::Vec2> stroke;
    };
    const std::vector<Case> quiet = {
        {"a tap on the picture", {{270, 480}, {270, 480}, {270, 480}}},
        {"a twitch on the picture", Line({270, 480}, {282, 486}, 4)},
        {"a stroke below the picture", Line({90, 740}, {450, 740}, 80)},
        {"a stroke beside the picture, off the screen's edge", Line({2, 250}, {10, 700}, 80)},
    };
    for (int stage : {DotStage(), GestureStage()}) {
        GameDrawController& screen = Open(stage);
        StrokeFeedback& feedback = *screen.strokeFeedback;
        // A wrong stroke first, so the bonk is loaded and would be heard at once.
        Draw(Line({60, 510}, {480, 510}, 100));
        ASSERT_TRUE(StepUntil([&] { return Bonks() == 1; }));
        Step(60);
        for (const Case& c : quiet) {
            const std::string what = "stage " + std::to_string(stage) + ", " + c.name;
            Draw(c.stroke);
            EXPECT_NE(feedback.look(), StrokeFeedback::Look::Wrong) << what;
            EXPECT_EQ(screen.cameraFit->camState, CameraScreenResolution::CamState::still) << what;
            Step(30);
            EXPECT_EQ(feedback.look(), StrokeFeedback::Look::None) << what;
            EXPECT_EQ(Bonks(), 0) << what;
        }
        // The winning stroke lingers in the trace's colour and fades over the answer.
        Draw(app::SolutionStroke(screen));
        ASSERT_EQ(screen.gameState, GameState::Won) << "stage " << stage;
        EXPECT_EQ(feedback.look(), StrokeFeedback::Look::Fading) << "stage " << stage;
        EXPECT_EQ(screen.cameraFit->camState, CameraScreenResolution::CamState::still);
        Step(30);
        EXPECT_EQ(Bonks(), 0) << "stage " << stage;
    }
}

TEST_F(StrokeFeedbackTest, AVerdictWithoutAStrokeNearItShowsNothing) {
    GameDrawController& screen = Open(DotStage());
    StrokeFeedback& feedback = *screen.strokeFeedback;
    // A stroke over long ago, then a wrong verdict out of nowhere; then a stroke long after.
    Draw(Line({60, 510}, {480, 510}, 100));
    Step(60);
    Bonks();
    feedback.OnWrongStroke();
    Step(1);
    EXPECT_NE(feedback.look(), StrokeFeedback::Look::Wrong);
    Step(static_cast<int>(StrokeFeedback::MATCH_SECONDS * 60) + 2);
    screen.strokeFeedback->OnWrongStroke();  // no stroke cleared near it either
    Step(static_cast<int>(StrokeFeedback::MATCH_SECONDS * 60) + 2);
    EXPECT_EQ(feedback.look(), StrokeFeedback::Look::None);
    EXPECT_EQ(screen.cameraFit->camState, CameraScreenResolution::CamState::still);
    Step(10);
    EXPECT_EQ(Bonks(), 0);
}

// --- Readable texts ------------------------------------------------------------------------

// WCAG 2 relative luminance of an sRGB colour given in bytes.
double Luminance(double r, double g, double b) {
    auto linear = [](double byte) {
        const double c = byte / 255;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class TextContrastTest : public GameScreenTest {
protected:
    // The lowest contrast between the label's colour and what is drawn behind its letters: the
    // screen is drawn with and without the label (no time passes between), and every pixel the
    // label changes is a letter's.
    struct Reading {
        double lowest = 1e9;
        int letterPixels = 0;
    };
    Reading Read(ui::Text& label) {
        engineRun->Frame();
        const std::vector<std::uint8_t> with = offscreen->ReadPixels();
        label.SetEnabled(false);
        engineRun->Frame();
        const std::vector<std::uint8_t> without = offscreen->ReadPixels();
        label.SetEnabled(true);
        const render::Color c = label.color;
        const double ink = Luminance(c.r * 255, c.g * 255, c.b * 255);
        // Only inside the label's own rectangle: the stars and the button's breath may move.
        const auto& rect = static_cast<const ui::RectTransform&>(label.transform());
        const ui::Canvas* canvas = ui::Canvas::RootCanvasOf(label.gameObject());
        const engine::Vec2 a = canvas->LocalToScreen(rect, {rect.rect().x, rect.rect().y});
        const engine::Vec2 b = canvas->LocalToScreen(
            rect, {rect.rect().x + rect.rect().width, rect.rect().y + rect.rect().height});
        const int width = device::Screen::width();  // the picture follows the screen's size
        Reading reading;
        // Screen pixels count from the bottom, picture rows from the top.
        const float height = static_cast<float>(device::Screen::height());
        for (int y = static_cast<int>(height - std::max(a.y, b.y));
             y < static_cast<int>(height - std::min(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x));
                 x < static_cast<int>(std::max(a.x, b.x)); ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
                if (i + 3 >= with.size() || std::equal(&with[i], &with[i] + 3, &without[i]))
                    continue;
                ++reading.letterPixels;
                reading.lowest =
                    std::min(reading.lowest,
                             Contrast(ink, Luminance(without[i], without[i + 1], without[i + 2])));
            }
        return reading;
    }
    std::unique_ptr<backends::OffscreenRenderer> offscreen;
};

ui::Text* LabelUnder(engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (ui::Text* text : parent->GetComponentsInChildren<ui::Text>(true))
        if (text->gameObject().name() == name) return text;
    return nullptr;
}

TEST_F(TextContrastTest, TheCheerAndTheNextLabelReadOnWhatIsBehindThemOnEveryScreenShape) {
    offscreen = std::make_unique<backends::OffscreenRenderer>(WIDTH, HEIGHT);
    ASSERT_TRUE(offscreen->ok());
    backend.SetRenderer(&offscreen->renderer());
    GameDrawController& screen = Open(DotStage());
    screen.drawDotStageSetup->onDrawScore.Raise(1);
    // Past the pop-ins, before the result screen comes over the game.
    Step(static_cast<int>(0.9 * 60));
    ui::Text* cheer = LabelUnder(screen.fxOnWin.get(), "Cheer");
    ui::Text* next = LabelUnder(screen.nextStageBtn.get(), "Text");
    ASSERT_TRUE(cheer && next);
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1170}, Shape{720, 960}}) {
        device::Screen::SetSize(shape.width, shape.height);
        engineRun->Frame();
        for (ui::Text* label : {cheer, next}) {
            const std::string what = label->text + " at " + std::to_string(shape.width) + "x" +
                                     std::to_string(shape.height);
            const Reading reading = Read(*label);
            EXPECT_GT(reading.letterPixels, 200) << what;
            EXPECT_GE(reading.lowest, 4.5) << what;
        }
    }
    backend.SetRenderer(nullptr);
}

}  // namespace
