#include "judging/DrawDotStageSetup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "JudgingTestSupport.h"
#include "data/Const.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using judging_test::Line;

constexpr const char* LEFT_CORRIDOR = "wrong, draw point has left correct area";

class DrawDotStageSetupTest : public testing::Test {
protected:
    // The template is registered under its name before the judge exists, and the step at the end
    // runs one frame before a test calls Setup.
    void SetUp() override {
        runner.engine.resources().RegisterTemplate(
            "DrawDot", [](engine::GameObject& root) { DrawDot::BuildTemplate(root); });
        judge = &runner.engine.world().CreateObject("judge").AddComponent<DrawDotStageSetup>();
        judge->onDrawScore.Add([this](float s) { scores.push_back(s); });
        runner.Step();
    }

    // The file must be written before Setup, which reads it. The default name is shared, so a
    // second Load in a test overwrites the solution of the first.
    void Load(const std::vector<Vec2>& path, float boundWidth, const std::string& name = "pic") {
        folders.WriteResource("Gestures_V4/" + name + ".xml", judging_test::SolutionXml({path}));
        judge->Setup({.name = name, .bound_width = boundWidth, .use_v4 = true});
    }
    // The world position of dot i of the straight path, lifted like the picture.
    static Vec3 OnDot(int i) { return {static_cast<float>(i), 0.4f, 0}; }

    // Begin at `begin`, one update per position, then judge.
    float Stroke(Vec3 begin, const std::vector<Vec3>& updates) {
        judge->OnDrawBegin(nullptr, begin);
        for (Vec3 p : updates) judge->CheckDrawCorrect(nullptr, p);
        judge->JudgeScore(nullptr);
        // The score was pushed by the onDrawScore handler during JudgeScore. If no score has ever
        // been raised the vector is empty and back() is undefined, so the first judgement of a
        // test must follow a begin.
        return scores.back();
    }
    static std::vector<Vec3> AlongDots(int count) {
        std::vector<Vec3> positions;
        for (int i = 0; i < count; ++i) positions.push_back(OnDot(i));
        return positions;
    }

    // The order of these members matters: runner is built from folders, and on teardown it goes
    // first, while folders and log still exist.
    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    judging_test::ManualEngine runner{folders};
    DrawDotStageSetup* judge = nullptr;
    std::vector<float> scores;
};

// 60 dots one unit apart along y = 0, with a radius small enough that a position on one dot
// marks that dot alone.
constexpr float ONE_DOT_RADIUS = 0.4f;
// The 60 dots leave 59 gaps, so a length of 59 gives a spacing of exactly 1 and dot i stands at x
// = i, which OnDot relies on.
const std::vector<Vec2> STRAIGHT_59 = {{0, 0}, {59, 0}};

// 48 of 60 dots give 0.8 and pass, 47 give about 0.783 and do not. The logged word follows a
// different rule from the threshold: 48 dots reach the required score and are still logged as
// FAILED, while the full 60 are logged as PASSED.
TEST_F(DrawDotStageSetupTest, ScoreIsTheShareOfTouchedDotsAndMeetsTheDefaultThresholdAt48) {
    Load(STRAIGHT_59, ONE_DOT_RADIUS);
    ASSERT_EQ(judge->dotsInStage.size(), 60u);
    struct Case {
        int touched;
        bool passes;
        const char* log;
    };
    // The case with no updates still begins on dot 0 and scores 0, so beginning a stroke marks no
    // dot by itself.
    for (Case c : {Case{48, true, "FAILED"}, Case{47, false, "FAILED"}, Case{60, true, "PASSED"},
                   Case{0, false, "FAILED"}}) {
        log.Clear();
        const float score = Stroke(OnDot(0), AlongDots(c.touched));
        EXPECT_FLOAT_EQ(score, c.touched / 60.0f) << c.touched;
        EXPECT_EQ(score >= Const::GESTURE_V4_SCORE_REQUIRED_DEFAULT, c.passes) << c.touched;
        EXPECT_EQ(log.Count(c.log), 1) << c.touched;
        EXPECT_EQ(log.Count(LEFT_CORRIDOR), 0);
        for (auto& dot : judge->dotsInStage) EXPECT_FALSE(dot->isCorrect) << "judging resets";
    }
}

TEST_F(DrawDotStageSetupTest, LeavingTheCorridorAtAnyTimeScoresZero) {
    Load(STRAIGHT_59, ONE_DOT_RADIUS);
    const Vec3 outside{30, 5, 0};
    auto withDetour = AlongDots(60);
    // The detour comes after the first 20 dots and the stroke then goes on over the remaining 40.
    // Every dot is touched, so a zero can only come from the corridor. Three outside positions in
    // a row also show that the message is not repeated per update.
    withDetour.insert(withDetour.begin() + 20, {outside, outside, outside});

    struct Case {
        const char* label;
        Vec3 begin;
        std::vector<Vec3> updates;
    };
    for (const Case& c : {Case{"starts outside", outside, AlongDots(60)},
                          Case{"leaves for a moment", OnDot(0), withDetour}}) {
        log.Clear();
        EXPECT_EQ(Stroke(c.begin, c.updates), 0.0f) << c.label;
        EXPECT_EQ(log.Count(LEFT_CORRIDOR), 1) << c.label << ": shown once per stroke";
    }
    // The next stroke starts afresh.
    EXPECT_EQ(Stroke(OnDot(0), AlongDots(60)), 1.0f);
}

TEST_F(DrawDotStageSetupTest, AReleaseWithoutABeginIsNotJudged) {
    Load(STRAIGHT_59, ONE_DOT_RADIUS);
    ASSERT_EQ(Stroke(OnDot(0), AlongDots(60)), 1.0f);
    const std::size_t judged = scores.size();
    judge->JudgeScore(nullptr);  // a touch that began on a button: no begin, no update
    EXPECT_EQ(scores.size(), judged);
    EXPECT_FLOAT_EQ(Stroke(OnDot(0), AlongDots(40)), 40 / 60.0f)
        << "the next stroke counts as ever";
}

// At exactly the radius of 2 a dot is marked but the position is already outside the corridor. At
// 1.999 both accept it and at 2.001 both refuse it.
TEST_F(DrawDotStageSetupTest, DotTestIsInclusiveWhileTheCorridorIsStrict) {
    // A one-point solution: both dots (first and last point) and every march sample sit on
    // (0, 0.4).
    Load({{0, 0}}, 2);
    ASSERT_EQ(judge->dotsInStage.size(), 2u);
    struct Case {
        float distance;
        bool marksDots;
        bool insideCorridor;
    };
    for (Case c : {Case{2.0f, true, false}, Case{1.999f, true, true}, Case{2.001f, false, false}}) {
        const Vec3 p{c.distance, 0.4f, 0};
        EXPECT_EQ(judge->CheckDrawMarchLine(p), c.insideCorridor) << c.distance;
        EXPECT_EQ(judge->CheckDrawCorrectPoint(0, p), c.marksDots) << c.distance;
        EXPECT_EQ(judge->dotsInStage[0]->isCorrect, c.marksDots) << c.distance;
        // Clears the marks, otherwise a dot marked at one distance would still be marked at the
        // next.
        judge->OnReset(nullptr);
    }
}

TEST_F(DrawDotStageSetupTest, CorridorFollowsThePathBetweenDotsAtItsRadius) {
    // Two dots 10 units apart: the march covers the segment, so a point beside its middle is
    // inside, while one beyond the ends by more than the radius is not. The last march sample
    // before the end lies at 9.93; a point within the radius of the end itself is still inside.
    Load({{0, 0}, {10, 0}}, 1);
    struct Case {
        Vec3 position;
        bool inside;
    };
    // The path lies at y = 0.4 with radius 1, so y = 1.2 is 0.8 away and inside, while y = 1.5 is
    // 1.1 away and outside. At x = 10.95 the last sample is 1.02 away but the end point 0.95, so
    // the end must be tested as well. Depth counts too, as the z cases show.
    for (Case c :
         {Case{{5, 1.2f, 0}, true}, Case{{5, 1.5f, 0}, false}, Case{{-0.9f, 0.4f, 0}, true},
          Case{{10.95f, 0.4f, 0}, true}, Case{{11.1f, 0.4f, 0}, false},
          Case{{5, 0.4f, 0.99f}, true}, Case{{5, 0.4f, 1.01f}, false}})
        EXPECT_EQ(judge->CheckDrawMarchLine(c.position), c.inside)
            << c.position.x << ", " << c.position.y << ", " << c.position.z;
}

// A wheel 0.9 across inside a 0.6 corridor: a finger held at its middle reaches every dot.
std::vector<Vec2> Wheel() {
    std::vector<Vec2> loop;
    for (int k = 0; k <= 32; ++k) {
        const float a = 2 * engine::PI * static_cast<float>(k) / 32;
        loop.push_back({0.45f * std::cos(a), 0.45f * std::sin(a)});
    }
    return loop;
}

// A whole stroke and whether it should score.
struct StrokeCase {
    const char* what;
    std::vector<Vec3> updates;
    bool scores;
};

TEST_F(DrawDotStageSetupTest, AStrokeMustTravelItsShareOfThePathNotTapIt) {
    Load(Wheel(), 0.6f);
    const Vec3 middle{0, 0.4f, 0};
    // Round the wheel once, or round a share of it, from its rightmost point.
    auto round = [&](float share) {
        std::vector<Vec3> positions;
        for (int k = 0; k <= 100; ++k) {
            const float a = 2 * engine::PI * share * static_cast<float>(k) / 100;
            positions.push_back(middle + Vec3{0.45f * std::cos(a), 0.45f * std::sin(a), 0});
        }
        return positions;
    };
    for (const StrokeCase& c :
         {StrokeCase{"a single-frame tap", {middle}, false},
          StrokeCase{"a touch held still for 0.2 s", std::vector<Vec3>(12, middle), false},
          StrokeCase{"half way round", round(0.5f), false},
          StrokeCase{"two thirds round", round(0.67f), true},
          StrokeCase{"all the way round", round(1), true}}) {
        const float score = Stroke(c.updates.front(), c.updates);
        EXPECT_EQ(score > 0, c.scores) << c.what << ": " << score;
        if (c.scores) {
            EXPECT_FLOAT_EQ(score, 1.0f) << c.what << ": every dot is within reach";
        }
    }
}

TEST_F(DrawDotStageSetupTest, TheRightShapeBesideThePathFailsEvenInAWideCorridor) {
    // A corridor of 0.9 along (0, 0.4) to (4, 0.4): a line 0.8 beside it stays inside and
    // reaches every dot, yet it lies beside the part; a wobbly line on it passes.
    Load({{0, 0}, {4, 0}}, 0.9f);
    auto line = [](float offset, float wobble) {
        std::vector<Vec3> positions;
        for (int k = 0; k <= 80; ++k) {
            const float x = 4.0f * static_cast<float>(k) / 80;
            positions.push_back({x, 0.4f + offset + wobble * std::sin(x * 3), 0});
        }
        return positions;
    };
    for (const StrokeCase& c :
         {StrokeCase{"on the path with a wobble", line(0, 0.3f), true},
          StrokeCase{"0.3 to one side", line(0.3f, 0), true},
          StrokeCase{"0.8 beside it", line(0.8f, 0), false},
          StrokeCase{"0.8 beside it, the other way", line(-0.8f, 0.05f), false}}) {
        const float score = Stroke(c.updates.front(), c.updates);
        EXPECT_EQ(score > 0, c.scores) << c.what << ": " << score;
    }
}

TEST_F(DrawDotStageSetupTest, TheCorridorRunsOnPastAnOpenPathsEndsButNotSideways) {
    // Radius 0.4 along (0, 0.4) to (10, 0.4): past the ends lies the run-on, 0.8 long.
    Load({{0, 0}, {10, 0}}, 0.4f);
    struct Case {
        Vec3 position;
        bool inside;
    };
    for (Case c : {Case{{10.7f, 0.4f, 0}, true}, Case{{10.7f, 0.75f, 0}, true},
                   Case{{-0.7f, 0.05f, 0}, true}, Case{{10.7f, 0.85f, 0}, false},
                   Case{{10.9f, 0.4f, 0}, false}, Case{{-0.9f, 0.4f, 0}, false}})
        EXPECT_EQ(judge->CheckDrawMarchLine(c.position), c.inside)
            << c.position.x << ", " << c.position.y;
    // A loop has no end to run past: straight on from where it begins is outside.
    Load(Wheel(), 0.4f);
    EXPECT_FALSE(judge->CheckDrawMarchLine({0.45f, 0.4f + 0.75f, 0}));
}

// A bound width of 0 or -1 keeps the judge's own radius of 2, and 0.75 replaces it. Dots are
// lifted by 0.4, so the path from y = -1 to 4.9 runs from -0.6 to 5.3 in the world.
TEST_F(DrawDotStageSetupTest, DotsArePlacedLiftedAndScaledByTheRadius) {
    struct Case {
        float boundWidth;
        float radius;
    };
    for (Case c : {Case{0, 2}, Case{-1, 2}, Case{0.75f, 0.75f}}) {
        // Setup may have overwritten the radius in an earlier round, so the fallback value is put
        // back first.
        judge->checkRadius = 2;
        Load({{1, -1}, {1, 4.9f}}, c.boundWidth);
        EXPECT_FLOAT_EQ(judge->checkRadius, c.radius) << c.boundWidth;
        ASSERT_EQ(judge->dotsInStage.size(), 60u);
        DrawDot& first = *judge->dotsInStage.front();
        EXPECT_EQ(first.transform().position(), (Vec3{1, -1 + 0.4f, 0}));
        EXPECT_NEAR(judge->dotsInStage.back()->transform().position().y, 5.3f, 1e-4f);
        EXPECT_EQ(first.spriteParent->transform().localScale(),
                  (Vec3{c.radius, c.radius, c.radius}));
    }
    // Three set-ups made 180 dots. The replaced ones are counted after a further frame, and 60
    // must remain.
    runner.Step();  // the dots of earlier set-ups are gone
    EXPECT_EQ(runner.engine.world().FindObjectsOfType<DrawDot>(true).size(), 60u);
}

// No file of that name was written. The loaded event stays silent, yet a stroke is still judged:
// with no dots its score must be 0 and not the result of dividing by zero, and it must not be
// logged as PASSED.
TEST_F(DrawDotStageSetupTest, LibraryWithoutSolutionsLeavesNoDotsAndScoresZero) {
    int loaded = 0;
    judge->onGestureLibraryLoaded.Add([&](engine::Object*, const DrawDotLibrary&) { ++loaded; });
    judge->Setup({.name = "nothing", .use_v4 = true});
    EXPECT_EQ(log.Count("nothing has 0 gestures"), 1);
    EXPECT_TRUE(judge->dotsInStage.empty());
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(Stroke({0, 0, 0}, {{0, 0, 0}}), 0.0f);
    EXPECT_EQ(log.Count("PASSED"), 0);
}

TEST_F(DrawDotStageSetupTest, LoadedEventCarriesTheLibraryOnce) {
    std::vector<const DrawDotLibrary*> loaded;
    judge->onGestureLibraryLoaded.Add([&](engine::Object* sender, const DrawDotLibrary& library) {
        EXPECT_EQ(sender, judge);
        loaded.push_back(&library);
    });
    Load(STRAIGHT_59, 1);
    ASSERT_EQ(loaded.size(), 1u);
    // The event hands over the judge's own library, not a copy, so the address can be compared.
    EXPECT_EQ(loaded[0], judge->library());
    EXPECT_EQ(loaded[0]->Library().front().Points.size(), 60u);
}

TEST_F(DrawDotStageSetupTest, AfterTheWinDotsHideButStrokesAreStillScored) {
    Load(STRAIGHT_59, ONE_DOT_RADIUS);
    judge->ToggleDebugDrawRadius(true);
    judge->OnWin();
    for (auto& dot : judge->dotsInStage) EXPECT_FALSE(dot->spriteParent->activeSelf());
    EXPECT_FLOAT_EQ(Stroke(OnDot(0), AlongDots(40)), 40 / 60.0f);
}

TEST_F(DrawDotStageSetupTest, InDebugModeTouchedDotsTurnGreenAndBackToWhiteKeepingAlpha) {
    Load(STRAIGHT_59, ONE_DOT_RADIUS);
    DrawDot& dot = *judge->dotsInStage[3];
    dot.center->color = {0.2f, 0.3f, 0.4f, 0.5f};

    dot.SetCorrect();
    EXPECT_EQ(dot.center->color, (render::Color{0.2f, 0.3f, 0.4f, 0.5f})) << "no debug mode";

    // The hook is asked when a dot is marked, so switching it on between two calls changes the
    // colour of the same dot. Alpha stays at 0.5 through green and white.
    GameScreen().isDebugMode = [] { return true; };
    dot.SetCorrect();
    EXPECT_EQ(dot.center->color, (render::Color{0, 1, 0, 0.5f}));
    judge->OnReset(nullptr);
    EXPECT_EQ(dot.center->color, (render::Color{1, 1, 1, 0.5f}));
    EXPECT_FALSE(dot.isCorrect);
}

TEST_F(DrawDotStageSetupTest, CorridorMessageGoesToTheGameScreen) {
    std::vector<std::string> messages;
    GameScreen().setMessage = [&](const std::string& m) { messages.push_back(m); };
    Load(STRAIGHT_59, ONE_DOT_RADIUS);
    // The check itself sends the message and also returns false, so no stroke needs to be under
    // way.
    EXPECT_FALSE(judge->CheckDrawMarchLine({0, 50, 0}));
    EXPECT_EQ(messages, std::vector<std::string>{LEFT_CORRIDOR});
}

}  // namespace
