/*
 * Feeds finger positions into a manually stepped engine and checks what the recognizer samples,
 * judges and reports. Setup loads the library and the limits for a picture. Every step with a
 * finger down may then add a point to the stroke, stored with y negated, and the release judges
 * the stroke if it is long enough and clears it. Results come back through a static event and
 * through events of the judge itself, which the fixture collects in vectors. Points have to be
 * inspected before the finger is lifted.
 */
#include "judging/GestureRecognizerInGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "JudgingTestSupport.h"
#include "platform/device/Screen.h"

namespace {

using engine::Vec2;

// A screen-space rectangle standing in for the canvas object.
class ScreenRect : public GestureLimitRectBounds {
public:
    explicit ScreenRect(render::Rect rect) : rect(rect) {}
    // Stores the request without touching rect, so a test can tell what the judge asked for from
    // what it reads back through ClampRect.
    void Place(Vec2 anchored, Vec2 size, float angle, float lift) override {
        placed = {anchored.x, anchored.y, size.x, size.y};
        placedAngle = angle;
        placedLift = lift;
    }
    render::Rect ClampRect() const override { return rect; }
    // The camera is ignored because rect is already in screen pixels.
    bool ContainsScreenPoint(Vec2 p, const render::Camera*) const override {
        return rect.Contains(p);
    }
    render::Rect rect;
    render::Rect placed;
    float placedAngle = 0;
    float placedLift = 0;
};

class GestureRecognizerInGameTest : public testing::Test {
protected:
    void SetUp() override {
        // One caret-like template, stored as recorded (the recorder stores normalised points;
        // any points serve here, the library normalises on reading).
        folders.WriteResource("Gestures_V3/pic.xml",
                              judging_test::SolutionXml({{{0, 0}, {50, -100}, {100, 0}}}, "pic"));
        auto& object = runner.engine.world().CreateObject("judge");
        judge = &object.AddComponent<GestureRecognizerInGame>();
        // This event is static and outlives the judge and the fixture, so its id is kept for
        // TearDown. The event below belongs to the judge and needs no such care.
        resultHandler = GestureRecognizerInGame::OnRecognition.Add(
            [this](const Result& r) { results.push_back(r); });
        judge->onGestureRecognized.Add(
            [this](engine::Object*, const Gesture* g) { matched.push_back(g); });
    }
    // The handler captures this fixture; left registered, it would write into a destroyed object
    // when the next test judges a stroke.
    void TearDown() override { GestureRecognizerInGame::OnRecognition.Remove(resultHandler); }

    // Drags finger 0 through the positions, one per frame, and lifts it.
    void Drag(const std::vector<Vec2>& positions, bool lift = true) {
        // One step per position, since a position set twice within a frame would hide the first
        // from the judge. Passing false for lift leaves the finger down so that the points can
        // still be examined.
        for (Vec2 p : positions) {
            runner.engine.input().SetFinger(0, p);
            runner.Step();
        }
        if (lift) Lift();
    }
    // The step after the release is needed: the judge notices the lifted finger, judges and clears
    // during that frame.
    void Lift() {
        runner.engine.input().ReleaseFinger(0);
        runner.Step();
    }
    // A horizontal row of positions: Steps(3, 12) gives x = 100, 112 and 124 at y = 100. The
    // spacing alone decides which of them are kept.
    static std::vector<Vec2> Steps(int count, float spacing, Vec2 start = {100, 100}) {
        std::vector<Vec2> positions;
        for (int i = 0; i < count; ++i) positions.push_back(start + Vec2{spacing * i, 0});
        return positions;
    }

    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    judging_test::ManualEngine runner{folders};
    // Owned by the object in the engine's world; the fixture only borrows it.
    GestureRecognizerInGame* judge = nullptr;
    engine::HandlerId resultHandler = 0;
    std::vector<Result> results;
    std::vector<const Gesture*> matched;
};

TEST_F(GestureRecognizerInGameTest, OnlyStrokesOfMoreThanTheMinimumPointsAreJudged) {
    judge->Setup({.name = "pic"});
    // With 11 positions 10 px apart, the second is not far enough from the first but the third is,
    // so every other one is kept: x = 100, 120 and so on to 200, which makes 6. With 21 positions
    // the same rule gives 11, just enough to be judged.
    struct Case {
        int positions;
        float spacing;
        std::size_t accepted;
        bool judged;
    };
    // A point is kept when more than 10 px from the last kept one (exactly 10 is not), and a
    // stroke is judged with more than 10 kept points.
    for (Case c : {Case{10, 12, 10, false}, Case{11, 12, 11, true}, Case{11, 10, 6, false},
                   Case{21, 10, 11, true}, Case{11, 10.5f, 11, true}}) {
        results.clear();
        Drag(Steps(c.positions, c.spacing), false);
        EXPECT_EQ(judge->points.size(), c.accepted) << c.positions << " at " << c.spacing;
        Lift();
        EXPECT_EQ(results.size(), c.judged ? 1u : 0u) << c.positions << " at " << c.spacing;
        EXPECT_TRUE(judge->points.empty()) << "every release clears the stroke";
    }
}

TEST_F(GestureRecognizerInGameTest, AJudgedStrokeRaisesResultStrokeAndTemplate) {
    judge->Setup({.name = "pic"});
    ASSERT_EQ(judge->LoadedGestureLibrary()->Library().size(), 1u);
    std::vector<const Gesture*> strokes;
    // The address of the gesture is stored and later compared with the judge's own member, which
    // shows that handlers receive that object and not a copy.
    judge->onUserDrawGesture.Add([&](engine::Object* sender, const Gesture& g) {
        EXPECT_EQ(sender, judge);
        strokes.push_back(&g);
    });
    // A caret in screen pixels (y up): the points are stored as (x, -y), like the template.
    std::vector<Vec2> caret;
    // The first loop rises from (200, 300) to the tip at (400, 700) and the second falls to (600,
    // 300), starting at 1 so the tip is not repeated. Neighbours are about 45 px apart, so all 21
    // positions are kept.
    for (int i = 0; i <= 10; ++i) caret.push_back({200.0f + 20 * i, 300.0f + 40 * i});
    for (int i = 1; i <= 10; ++i) caret.push_back({400.0f + 20 * i, 700.0f - 40 * i});
    Drag(caret);

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Name, "pic");
    EXPECT_GT(results[0].Score, 0.8f);
    ASSERT_EQ(matched.size(), 1u);
    // The match is a pointer into the loaded library, so it is compared by address and is valid
    // only as long as that library is.
    EXPECT_EQ(matched[0], &judge->LoadedGestureLibrary()->Library()[0]);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0], &judge->gesture);
    EXPECT_EQ(judge->result.Name, "pic");
}

TEST_F(GestureRecognizerInGameTest, TheRightShapeCountsOnlyAtThePartsPlaceAndSize) {
    device::Screen::SetSize(540, 960);
    auto& cameraObject = runner.engine.world().CreateObject("camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    // The shared game screen needs this camera before the first Setup and before the world points
    // below are turned into pixels.
    GameScreen().camera = &cameraObject.AddComponent<render::Camera>();
    // The template's caret, 4 world units wide, as the screen shows it (lifted by 0.4).
    auto caret = [](Vec2 centre, float size) {
        std::vector<Vec2> line;
        for (int i = -10; i <= 10; ++i) {
            const float x = static_cast<float>(i) / 10;
            line.push_back(centre + Vec2{2 * x, 1 - 2 * std::abs(x)} * size);
        }
        return line;
    };
    const Vec2 part{0, 1.4f};
    std::string file = "{\"line\": [";
    // The file holds the part 0.4 lower than it is shown: shown around y = 1.4, stored around y =
    // 1. Each point adds a comma, and the last one is then overwritten with the closing bracket.
    for (Vec2 p : caret(part - Vec2{0, 0.4f}, 1))
        file += "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "],";
    file.back() = ']';
    folders.WriteResource("MissingParts/pic.json", file + "}");
    struct Case {
        const char* what;
        Vec2 centre;
        float size;
        bool withFile;
        bool passes;
    };
    // The case without the file has to stay last, because it deletes the file for good. It draws
    // the same stroke as the third case, 0.8 to the side, and passes, so the refusal there comes
    // from the place and not from the shape.
    for (const Case& c :
         {Case{"at the part", part, 1, true, true},
          Case{"a little off and large", part + Vec2{-0.3f, -0.2f}, 1.2f, true, true},
          Case{"7.5 mm beside it", part + Vec2{0.8f, 0}, 1, true, false},
          Case{"half its size", part, 0.5f, true, false},
          Case{"beside it, without the file", part + Vec2{0.8f, 0}, 1, false, true}}) {
        if (!c.withFile)
            std::filesystem::remove(folders.assets / "Resources/MissingParts/pic.json");
        // Runs for every case, since Setup is what reads the missing part or finds none.
        judge->Setup({.name = "pic"});
        EXPECT_EQ(judge->missingPart.has_value(), c.withFile) << c.what;
        results.clear();
        std::vector<Vec2> screen;
        for (Vec2 w : caret(c.centre, c.size))
            screen.push_back(GameScreen().camera->WorldToScreenPoint(engine::Vec3(w)).xy());
        Drag(screen);
        ASSERT_EQ(results.size(), 1u) << c.what;
        EXPECT_EQ(results[0].Score > 0.8f, c.passes) << c.what << ": " << results[0].Score;
        EXPECT_EQ(results[0].Name, c.passes ? "pic" : NOT_AT_THE_PART) << c.what;
    }
}

TEST_F(GestureRecognizerInGameTest, ALibraryWithoutTemplatesAnswersNoMatch) {
    judge->Setup({.name = "missing"});
    EXPECT_EQ(log.Count("missing has 0 gestures"), 1);
    // 15 positions 20 px apart are all kept, enough to be judged. The answer is therefore a real
    // "No match" with a null template, not a stroke dropped for being short.
    Drag(Steps(15, 20));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Name, "No match");
    EXPECT_EQ(results[0].Score, 0);
    EXPECT_EQ(matched, std::vector<const Gesture*>{nullptr});
}

TEST_F(GestureRecognizerInGameTest, AStrokeThatBeganOnTheInterfaceIsNotJudged) {
    judge->Setup({.name = "pic"});
    // A button at the left: only the touch's first point lies on it.
    runner.engine.input().SetOverGuiTest([](Vec2 p) { return p.x < 150; });
    // x = 100, 120 and 140 lie on the button and the other 12 positions beside it. Those 12 would
    // be enough to be judged, so the empty result shows that the whole stroke is dropped because
    // of where it began.
    Drag(Steps(15, 20));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(judge->points.empty());
    Drag(Steps(15, 20, {200, 100}));
    EXPECT_EQ(results.size(), 1u) << "the next stroke is judged as ever";
}

TEST_F(GestureRecognizerInGameTest, DisabledJudgeNeitherSamplesNorJudges) {
    judge->Setup({.name = "pic"});
    // Set after Setup, so the library is loaded and the flag alone keeps the stroke from being
    // sampled.
    judge->isEnabled = false;
    Drag(Steps(15, 20));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(judge->points.empty());
}

TEST_F(GestureRecognizerInGameTest, SetupPlacesTheLimitRectangleFromThePictureBounds) {
    ScreenRect bounds({50, 60, 70, 80});
    judge->gestureLimitRectBounds = &bounds;
    judge->gestureLimitType = GestureLimitType::RectBoundsClamp;
    judge->Setup({.name = "pic",
                  .bound_x = 1.5f,
                  .bound_y = -2,
                  .bound_width = 300,
                  .bound_height = 200,
                  .bound_angle_z = 15});
    EXPECT_EQ(bounds.placed, (render::Rect{1.5f, -2, 300, 200}));
    EXPECT_FLOAT_EQ(bounds.placedAngle, 15);
    EXPECT_FLOAT_EQ(bounds.placedLift, 0.4f);
    // The limit is what ClampRect returns, not the bounds passed to Place; the two have different
    // numbers here so that they cannot be mixed up.
    EXPECT_EQ(judge->gestureLimitRect, (render::Rect{50, 60, 70, 80}));
    EXPECT_EQ(judge->libraryToLoad, "pic");
}

TEST_F(GestureRecognizerInGameTest, LimitModesIgnoreOrClampPointsOutsideTheRectangle) {
    ScreenRect bounds({200, 0, 100, 1000});
    judge->gestureLimitRectBounds = &bounds;
    // Starts left of the rectangle, crosses it, leaves on the right.
    std::vector<Vec2> stroke;
    // x runs from 110 to 490 and y from 100 to 385. The positions from 210 to 290 are inside the
    // rectangle, which covers x from 200 to 300.
    for (int i = 0; i < 20; ++i) stroke.push_back({110.0f + 20 * i, 100.0f + 15 * i});

    judge->gestureLimitType = GestureLimitType::RectBoundsIgnore;
    judge->Setup({.name = "pic"});
    Drag(stroke, false);
    ASSERT_FALSE(judge->points.empty());
    for (Vec2 p : judge->points) {
        EXPECT_GE(p.x, 200);
        EXPECT_LE(p.x, 300);
    }
    EXPECT_FLOAT_EQ(judge->points.front().x, 210) << "the first point inside starts the stroke";
    Lift();

    judge->gestureLimitType = GestureLimitType::RectBoundsClamp;
    // Setup is called again so that the changed limit takes effect on the next stroke.
    judge->Setup({.name = "pic"});
    Drag(stroke, false);
    ASSERT_FALSE(judge->points.empty());
    EXPECT_FLOAT_EQ(judge->points.front().x, 200);
    EXPECT_FLOAT_EQ(judge->points.front().y, -100);
    for (Vec2 p : judge->points) EXPECT_LE(p.x, 300);
    // Clamping pins x to an edge but leaves y alone, and y moves 15 px per position. That is more
    // than the minimum of 10, so none of the 20 positions is dropped.
    EXPECT_EQ(judge->points.size(), 20u) << "clamped points outside still count";
    Lift();

    // Dragged up and left in the level maker, the same rectangle has a negative size.
    bounds.rect = {300, 1000, -100, -1000};
    // From x = 300 with a width of -100 the rectangle still covers 200 to 300, so the stroke must
    // be clamped to the same edges as before.
    judge->Setup({.name = "pic"});
    Drag(stroke, false);
    ASSERT_EQ(judge->points.size(), 20u);
    EXPECT_FLOAT_EQ(judge->points.front().x, 200);
    for (Vec2 p : judge->points) EXPECT_LE(p.x, 300);
    Lift();
}

TEST_F(GestureRecognizerInGameTest, TouchDevicesFollowTouchZero) {
    runner.engine.input().SetTouchDevice(true);
    judge->Setup({.name = "pic"});
    // Finger 3 is set before finger 1, yet the point kept is that of finger 1. Touch zero is thus
    // not simply the finger that was set first.
    runner.engine.input().SetFinger(3, {500, 500});
    runner.engine.input().SetFinger(1, {10, 10});
    runner.Step();
    ASSERT_EQ(judge->points.size(), 1u);
    EXPECT_EQ(judge->points[0], (Vec2{10, -10}));
}

TEST_F(GestureRecognizerInGameTest, StrokesStopGrowingAtTheMaximumLength) {
    // With no minimum distance, positions 1 px apart are all accepted, so the limit on the length
    // is the only thing that can stop the stroke.
    judge->distanceBetweenPoints = 0;
    for (std::size_t i = 0; i < GestureRecognizerInGame::MAX_POINTS + 5; ++i) {
        judge->virtualKeyPosition = {static_cast<float>(i), 0, 0};
        // Called directly, without input or frames. The last five calls must leave the stroke as
        // it is.
        judge->RegisterPoint();
    }
    EXPECT_EQ(judge->points.size(), GestureRecognizerInGame::MAX_POINTS);
}

}  // namespace
