/*
 * Checks the debug view that draws the judged stroke and its template as two lines. DrawGesture
 * turns gesture points into line vertices at a hundredth of their size. The fixture builds a
 * judge, a debugger object and two child lines; a test sets debug mode and the solution file
 * before Build, because Build runs the first frame, in which the debugger may switch itself off.
 */
#include "judging/GestureDebugger.h"

#include <gtest/gtest.h>

#include <limits>

#include "JudgingTestSupport.h"
#include "judging/GestureRecognizerInGame.h"

namespace {

using engine::Vec2;

TEST(GestureDebuggerDraw, OneVertexPerPointAtAHundredthAndNaNLeavesTheLineAlone) {
    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    judging_test::ManualEngine runner{folders};
    auto& line = runner.engine.world().CreateObject("line").AddComponent<render::LineRenderer>();

    Gesture g;
    g.Points = {{100, -50}, {250, 0}};
    GestureDebugger::DrawGesture(line, &g);
    // The point (100, -50) becomes the vertex (1, -0.5, 0), so one world unit stands for a hundred
    // gesture units.
    EXPECT_EQ(line.positions(), (std::vector<engine::Vec3>{{1, -0.5f, 0}, {2.5f, 0, 0}}));

    Gesture broken;
    broken.Points = {{1, 1}, {std::numeric_limits<float>::quiet_NaN(), 2}};
    GestureDebugger::DrawGesture(line, &broken);
    GestureDebugger::DrawGesture(line, nullptr);
    EXPECT_EQ(line.positionCount(), 2);
    // The NaN gesture is reported once; the null gesture adds no such message.
    EXPECT_EQ(log.Count("NaN point"), 1);
}

class GestureDebuggerTest : public testing::Test {
protected:
    // The judge is entered in the game screen before the debugger exists, and both lines are
    // children of the debugger before the first step. The stroke line is created first and the
    // template line second, and the tests expect them in these roles.
    void Build() {
        judge =
            &runner.engine.world().CreateObject("judge").AddComponent<GestureRecognizerInGame>();
        GameScreen().gestureRecognizer = judge;
        debugger = &runner.engine.world().CreateObject("debugger");
        debugger->AddComponent<GestureDebugger>();
        strokeLine = &runner.engine.world()
                          .CreateObject("stroke", &debugger->transform())
                          .AddComponent<render::LineRenderer>();
        templateLine = &runner.engine.world()
                            .CreateObject("template", &debugger->transform())
                            .AddComponent<render::LineRenderer>();
        runner.Step();
    }
    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    judging_test::ManualEngine runner{folders};
    GestureRecognizerInGame* judge = nullptr;
    engine::GameObject* debugger = nullptr;
    render::LineRenderer* strokeLine = nullptr;
    render::LineRenderer* templateLine = nullptr;
};

TEST_F(GestureDebuggerTest, OutsideDebugModeItSwitchesItselfOff) {
    Build();
    EXPECT_FALSE(debugger->activeSelf());
}

TEST_F(GestureDebuggerTest, InDebugModeDrawsTheJudgedStrokeAndItsTemplate) {
    GameScreen().isDebugMode = [] { return true; };
    folders.WriteResource("Gestures_V3/pic.xml",
                          judging_test::SolutionXml({{{0, 0}, {50, 100}, {100, 0}}}, "pic"));
    Build();
    ASSERT_TRUE(debugger->activeSelf());
    // Without use_v4 the judge reads the solution from Gestures_V3, where the file was written.
    judge->Setup({.name = "pic"});
    // Fifteen frames move the finger in a zigzag: x grows from 100 to 380 while y climbs from 100
    // to 220 and falls back after five frames.
    for (int i = 0; i < 15; ++i) {
        runner.engine.input().SetFinger(0, {100.0f + 20 * i, 100.0f + 30 * (i % 5)});
        runner.Step();
    }
    runner.engine.input().ReleaseFinger(0);
    // The release needs a frame of its own before the stroke is judged and drawn.
    runner.Step();

    // Both lines have 60 vertices although 15 positions were drawn and the template file holds 3
    // points, since gestures are resampled to 60 points.
    ASSERT_EQ(strokeLine->positionCount(), 60);
    EXPECT_FLOAT_EQ(strokeLine->GetPosition(0).x, judge->gesture.Points[0].x * 0.01f);
    ASSERT_EQ(templateLine->positionCount(), 60);
    EXPECT_FLOAT_EQ(templateLine->GetPosition(5).y,
                    judge->LoadedGestureLibrary()->Library()[0].Points[5].y * 0.01f);
}

}  // namespace
