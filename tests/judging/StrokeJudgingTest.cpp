// Fingers through the stroke capture into the dot-path judge, wired as the game screen does.
#include <gtest/gtest.h>

#include "JudgingTestSupport.h"
#include "judging/DrawDotStageSetup.h"
#include "judging/PlayerFingerDraw.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Moves a finger over the screen frame by frame and collects what the judge makes of it. Touches
// go in as screen positions, the capture turns them into begin, update and clear events, and the
// judge follows these and reports through onDrawScore. The solution is written at y = -1 but its
// dots stand 0.4 higher, at y = -0.6, which is why the tests draw there.
class StrokeJudgingTest : public testing::Test {
protected:
    void SetUp() override {
        device::Screen::SetSize(540, 960);
        auto& world = runner.engine.world();
        runner.engine.resources().RegisterTemplate(
            "DrawDot", [](engine::GameObject& root) { DrawDot::BuildTemplate(root); });
        auto& cameraObject = world.CreateObject("camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<render::Camera>();
        GameScreen().camera = camera;

        auto& screen = world.CreateObject("screen");
        draw = &screen.AddComponent<PlayerFingerDraw>();
        judge = &screen.AddComponent<DrawDotStageSetup>();
        // A 4-unit horizontal solution below the centre; radius 0.5.
        folders.WriteResource("Gestures_V4/pic.xml",
                              judging_test::SolutionXml({{{-2, -1}, {2, -1}}}));
        judge->Setup({.name = "pic", .bound_width = 0.5f, .use_v4 = true});
        draw->onBeginDraw.Add([this](engine::Object* s, Vec3 p) { judge->OnDrawBegin(s, p); });
        draw->onUpdateDraw.Add(
            [this](engine::Object* s, Vec3 p) { judge->CheckDrawCorrect(s, p); });
        // The clear event is what asks for the score; without this link a stroke would be followed
        // but never judged.
        draw->onClearDraw.Add([this](engine::Object* s) { judge->JudgeScore(s); });
        judge->onDrawScore.Add([this](float score) {
            // Pushed together, so that the same index in both vectors belongs to one judged
            // stroke.
            scores.push_back(score);
            scoreFrames.push_back(engine::Time::FrameCount());
        });
        runner.Step();
    }

    Vec2 OnScreen(Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }

    // Drags finger 0 from a to b (world units) in `frames` frames and lifts it; returns the
    // frame of the lift.
    int Drag(Vec3 a, Vec3 b, int frames) {
        // Both ends are included, so 40 frames give 41 finger positions, 0.1 units apart on a
        // 4-unit stroke and well inside the 0.5 radius. As the divisor, frames must be at least 1.
        for (int i = 0; i <= frames; ++i) {
            runner.engine.input().SetFinger(
                0, OnScreen(a + (b - a) * (static_cast<float>(i) / frames)));
            runner.Step();
        }
        // The release gets a frame of its own, so the count read after that step is the lift
        // frame.
        runner.engine.input().ReleaseFinger(0);
        runner.Step();
        return engine::Time::FrameCount();
    }

    // The order matters: the log listens before the engine exists, and runner is built from
    // folders, so it comes after them and is destroyed before they are removed.
    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    judging_test::ManualEngine runner{folders};
    render::Camera* camera = nullptr;
    PlayerFingerDraw* draw = nullptr;
    DrawDotStageSetup* judge = nullptr;
    std::vector<float> scores;
    std::vector<int> scoreFrames;
};

TEST_F(StrokeJudgingTest, AStrokeAlongTheLiftedPathScoresOneInTheFrameAfterTheLift) {
    const int lift = Drag({-2, -0.6f, 0}, {2, -0.6f, 0}, 40);
    EXPECT_TRUE(scores.empty()) << "not judged in the lift frame";
    runner.Step();
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0], 1.0f);
    EXPECT_EQ(scoreFrames[0], lift + 1);
    EXPECT_EQ(log.Count("PASSED"), 1);
}

TEST_F(StrokeJudgingTest, PartOfThePathScoresItsShareAndAParallelStrokeOutsideScoresZero) {
    struct Case {
        Vec3 from, to;
        float score;
    };
    // Up to x = 0.5 the radius reaches the dots up to x = 1: dots 0 to 44 of 60, 4/59 apart.
    // A stroke 0.6 below the dots never comes within the radius of the corridor.
    for (Case c : {Case{{-2, -0.6f, 0}, {0.5f, -0.6f, 0}, 45 / 60.0f},
                   Case{{-2, -1.2f, 0}, {2, -1.2f, 0}, 0.0f}}) {
        Drag(c.from, c.to, 40);
        runner.Step();
        ASSERT_FALSE(scores.empty());
        // The earlier stroke's score stays in the vector, so the last entry is the one to compare.
        EXPECT_NEAR(scores.back(), c.score, 1e-6f) << c.from.y;
    }
}

TEST_F(StrokeJudgingTest, ATouchThatBeganOnAButtonIsNoStrokeAndTheNextStrokeIsJudged) {
    bool overButton = true;
    runner.engine.input().SetOverGuiTest([&overButton](Vec2) { return overButton; });
    Drag({-2, -0.6f, 0}, {2, -0.6f, 0}, 40);
    runner.Step();
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(log.Count("FAILED"), 0);

    // The GUI test holds overButton by reference, so changing it here is enough to let the next
    // touch through.
    overButton = false;
    Drag({-2, -0.6f, 0}, {2, -0.6f, 0}, 40);
    runner.Step();
    // Comparing the whole vector also shows that the refused touch left no late score behind.
    EXPECT_EQ(scores, std::vector<float>{1.0f});
}

}  // namespace
