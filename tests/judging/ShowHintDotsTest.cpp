/*
 * Checks which dots of a stage light up as hints and where the older hint display puts its
 * markers. For the dots, a solution path is written to a scratch resource, the judge builds its
 * dots from it, and the indices of the dots made visible are compared with the expected picks. The
 * marker test loads its picture through a different recognizer and reads the positions back from
 * the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "JudgingTestSupport.h"
#include "judging/DrawDotStageSetup.h"
#include "judging/GestureRecognizerInGame.h"
#include "judging/HintDrawDisplay.h"

namespace {

using engine::Vec2;

class ShowHintDotsTest : public testing::Test {
protected:
    void SetUp() override {
        runner.engine.resources().RegisterTemplate("DrawDot", [](engine::GameObject& root) {
            DrawDot& dot = DrawDot::BuildTemplate(root);
            // Dots start hidden, so a visible one must have been switched on by the hint. The
            // translucent red below differs from the white that hints must have, which proves that
            // the colour is really set.
            dot.spriteParent->SetActive(false);  // dots hidden during play
            dot.center->color = {1, 0, 0, 0.5f};
        });
        judge = &runner.engine.world().CreateObject("judge").AddComponent<DrawDotStageSetup>();
        runner.Step();
    }

    void Load(const std::vector<Vec2>& path) {
        folders.WriteResource("Gestures_V4/pic.xml", judging_test::SolutionXml({path}));
        judge->Setup({.name = "pic", .use_v4 = true});
    }
    // Collects the indices of the visible dots in path order. On the way it checks the look of
    // each: renamed, plain white and without its range shown.
    std::vector<std::size_t> Shown() const {
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < judge->dotsInStage.size(); ++i) {
            const DrawDot& dot = *judge->dotsInStage[i];
            if (!dot.spriteParent->activeSelf()) continue;
            EXPECT_EQ(dot.gameObject().name(), "hints");
            EXPECT_EQ(dot.center->color, render::Color::White());
            EXPECT_FALSE(dot.range->enabled());
            shown.push_back(i);
        }
        return shown;
    }

    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    judging_test::ManualEngine runner{folders};
    DrawDotStageSetup* judge = nullptr;
};

TEST_F(ShowHintDotsTest, StraightSixUnitPathShowsEveryFewDotsMoreThanHalfAUnitApart) {
    Load({{0, 0}, {6, 0}});
    judge->ShowHintDots();
    // The 60 dots are 6/59 apart, about 0.1 unit, so the steps of seven dots between picks are
    // about 0.71 unit.
    EXPECT_EQ(Shown(), (std::vector<std::size_t>{6, 13, 20, 27, 34, 41, 48, 55}));
}

TEST_F(ShowHintDotsTest, FewerThanSixPicksShowEveryTenthDotInstead) {
    const std::vector<std::size_t> everyTenth{0, 10, 20, 30, 40, 50};
    struct Case {
        float length;
        std::vector<std::size_t> shown;
    };
    // Half a unit: no pick at all. 4.5 units: five picks (10, 21, 32, 43, 54). 5 units: six.
    for (const Case& c :
         {Case{0.5f, everyTenth}, Case{4.5f, everyTenth}, Case{5, {8, 17, 26, 35, 44, 53}}}) {
        Load({{0, 0}, {c.length, 0}});
        // Each case starts from hidden dots, so that hints of the previous case cannot be counted
        // in this one.
        for (auto& dot : judge->dotsInStage) dot->ToggleSpriteRenderer(false);
        judge->ShowHintDots();
        EXPECT_EQ(Shown(), c.shown) << c.length;
    }
}

TEST_F(ShowHintDotsTest, PathEndingNearItsStartDropsTheLastHint) {
    // Out 3 units and back (dots 6/59 apart, as on the straight path): the walk picks 6, 13,
    // 20 and 27 on the way out, 36, 43, 50 and 57 on the way back; dot 57 (x = 0.20) lies
    // within 0.5 of dot 6 (x = 0.61), so it is not shown.
    Load({{0, 0}, {3, 0}, {0, 0}});
    judge->ShowHintDots();
    EXPECT_EQ(Shown(), (std::vector<std::size_t>{6, 13, 20, 27, 36, 43, 50}));
}

TEST_F(ShowHintDotsTest, NoDotsShowNothing) {
    // Nothing was loaded, so the judge has no dots. The call must cope with the empty list,
    // including in the every-tenth fallback.
    judge->ShowHintDots();
    EXPECT_TRUE(judge->dotsInStage.empty());
}

TEST(HintDrawDisplay, MarkersGoToTheFirstTemplatePointsOnThePictureCanvas) {
    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    judging_test::ManualEngine runner{folders};
    // An empty template is enough, since the test reads nothing but the number and position of the
    // markers.
    runner.engine.resources().RegisterTemplate("HintDot", [](engine::GameObject&) {});
    folders.WriteResource("Gestures_V3/old.xml",
                          judging_test::SolutionXml({{{0, 0}, {50, 100}, {100, 0}}}, "old"));
    auto& judge =
        runner.engine.world().CreateObject("judge").AddComponent<GestureRecognizerInGame>();
    judge.Setup({.name = "old"});
    auto& canvas = runner.engine.world().CreateObject("canvas");
    auto& display = runner.engine.world().CreateObject("hint").AddComponent<HintDrawDisplay>();

    display.ShowHint();  // no game screen linked: nothing
    EXPECT_EQ(canvas.transform().childCount(), 0);

    GameScreen().gestureRecognizer = judge;
    GameScreen().pictureCanvas = canvas;
    display.ShowHint();
    // The comparison uses the points as the library holds them after loading, not the three
    // written to the file.
    const auto& points = judge.LoadedGestureLibrary()->Library().front().Points;
    ASSERT_EQ(canvas.transform().childCount(), static_cast<int>(points.size()));
    // Samples an early, a middle and a late marker. Child i must belong to point i, so the markers
    // have to be created in point order.
    for (int i : {0, 17, 59}) {
        EXPECT_EQ(canvas.transform().GetChild(i)->localPosition(),
                  (engine::Vec3{points[i].x, points[i].y, 0}));
    }
}

}  // namespace
