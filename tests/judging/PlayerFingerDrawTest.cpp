/*
 * Drives the stroke capture with simulated fingers and checks what comes out: its events, the
 * sound, the marker and the line trace. A test sets the finger state first and then steps the
 * engine, because the components see the input during a step. The fixture's callbacks append each
 * event with its frame number to one list, so a test can check order and timing together. The end
 * of a stroke arrives one frame after the lift, which is why many tests step once more before they
 * look. The last test works without the fixture and asks the painter directly for the point where
 * a ray meets the plane.
 */
#include "judging/PlayerFingerDraw.h"

#include <gtest/gtest.h>

#include "JudgingTestSupport.h"
#include "judging/GameScreenLinks.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The game screen's set-up: an orthographic camera on the negative z axis looking along +z,
// 10 units tall, on a 540 x 960 screen.
class PlayerFingerDrawTest : public testing::Test {
protected:
    // One event as received. The defaulted comparison covers kind, frame and position, so a whole
    // stroke can be compared as one list and an event in the wrong frame fails just like a wrong
    // position.
    struct Raised {
        std::string kind;
        int frame;
        Vec3 position;
        bool operator==(const Raised&) const = default;
    };

    void SetUp() override {
        device::Screen::SetSize(540, 960);
        auto& world = runner.engine.world();
        auto& cameraObject = world.CreateObject("camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<render::Camera>();
        camera->isMainCamera = true;

        auto& screen = world.CreateObject("screen");
        painter = &screen.AddComponent<PaintHitScreen>();
        line = &screen.AddComponent<render::LineRenderer>();
        trace = &screen.AddComponent<GestureLineRenderer>();
        trace->gestureRenderer = line;
        sound = &screen.AddComponent<audio::AudioSource>();
        sound->loop = true;
        marker = &world.CreateObject("marker");

        draw = &screen.AddComponent<PlayerFingerDraw>();
        draw->paintHitScreen = painter;
        draw->paintDrawRenderer = trace;
        draw->drawAudioSource = sound;
        draw->drawDetectCollider = marker;
        // The three callbacks feed the same list, which keeps the order between different kinds of
        // event. A clear carries no position, so a zero vector is stored and expected lists write
        // {} for it.
        draw->onBeginDraw.Add([this](engine::Object* s, Vec3 p) { Record("begin", s, p); });
        draw->onUpdateDraw.Add([this](engine::Object* s, Vec3 p) { Record("update", s, p); });
        draw->onClearDraw.Add([this](engine::Object* s) { Record("clear", s, {}); });
        runner.Step();  // starts
    }

    // Checks on every event that the sender is the capture component itself, then stamps the event
    // with the frame in which it was raised.
    void Record(const char* kind, engine::Object* sender, Vec3 p) {
        EXPECT_EQ(sender, draw);
        raised.push_back({kind, engine::Time::FrameCount(), p});
    }
    int Frame() const { return engine::Time::FrameCount(); }
    input::TouchInput& Input() { return runner.engine.input(); }

    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    // Must stay below folders: members are built in order of declaration, so the folders exist
    // when the engine receives them, and they are destroyed after it.
    judging_test::ManualEngine runner{folders};
    render::Camera* camera = nullptr;
    PaintHitScreen* painter = nullptr;
    render::LineRenderer* line = nullptr;
    GestureLineRenderer* trace = nullptr;
    audio::AudioSource* sound = nullptr;
    engine::GameObject* marker = nullptr;
    PlayerFingerDraw* draw = nullptr;
    std::vector<Raised> raised;
};

TEST_F(PlayerFingerDrawTest, StrokeIsBeginThenAnUpdatePerFrameThenClearTheFrameAfterTheLift) {
    Input().SetFinger(0, {270, 480});  // the screen's centre: the world origin
    runner.Step();
    // Read after the step, so this is the number of the frame that handled the touch. The expected
    // list counts on from it.
    const int down = Frame();
    Input().SetFinger(0, {540, 960});  // top right corner
    runner.Step();
    runner.Step();  // resting: an update with the same position
    Input().ReleaseFinger(0);
    runner.Step();
    const int lift = Frame();
    // Begin and update from the touch frame, then one update for each of the two following frames.
    // The lift frame adds nothing; the clear needs the next step.
    EXPECT_EQ(raised.size(), 4u) << "nothing in the lift frame itself";
    runner.Step();

    const Vec3 corner{2.8125f, 5, 0};  // half the width (5 * 540 / 960), half the height
    EXPECT_EQ(raised, (std::vector<Raised>{{"begin", down, {0, 0, 0}},
                                           {"update", down, {0, 0, 0}},
                                           {"update", down + 1, corner},
                                           {"update", down + 2, corner},
                                           {"clear", lift + 1, {}}}));
}

TEST_F(PlayerFingerDrawTest, TouchOnTheInterfaceRaisesOnlyTheClear) {
    // The bottom 100 pixels count as interface, and the finger goes down inside them at y = 50.
    Input().SetOverGuiTest([](Vec2 p) { return p.y < 100; });
    Input().SetFinger(0, {270, 50});
    runner.Step(3);
    Input().ReleaseFinger(0);
    runner.Step(2);
    // The clear comes even though no begin was raised, so a listener has to cope with a clear that
    // has no stroke before it.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].kind, "clear");
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(PlayerFingerDrawTest, PositionsComeFromTheGameScreenCameraAtItsDistanceFromThePlane) {
    auto& other = runner.engine.world().CreateObject("game camera");
    other.transform().SetPosition({3, 1, -25});
    auto& gameCamera = other.AddComponent<render::Camera>();
    gameCamera.orthographicSize = 2;
    // The linked camera takes precedence over the fixture's main camera, which still exists. At z
    // = -25 it is 25 units from the plane instead of 10, so a fixed depth of 10 would give the
    // wrong z.
    GameScreen().camera = gameCamera;

    Input().SetFinger(0, {540, 480});
    runner.Step();
    ASSERT_FALSE(raised.empty());
    // The touch is at the right edge, half way up. Half the width is 2 * 540 / 960 = 1.125, so x =
    // 3 + 1.125 = 4.125, and y stays at the camera's 1.
    EXPECT_EQ(raised[0].position, (Vec3{3 + 2 * 540.0f / 960.0f, 1, 0}));
}

TEST_F(PlayerFingerDrawTest, SoundStartsOnTouchPausesOnLiftAndResumesOnTheNextStroke) {
    Input().SetFinger(0, {100, 100});
    // Ten frames let the playback position move past zero; otherwise the later comparison with
    // stoppedAt could not tell a resume from a restart.
    runner.Step(10);
    EXPECT_TRUE(sound->isPlaying());
    Input().ReleaseFinger(0);
    runner.Step();
    EXPECT_TRUE(sound->isPaused());
    const float stoppedAt = sound->time();
    EXPECT_GT(stoppedAt, 0);

    Input().SetFinger(0, {300, 300});
    runner.Step();
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(sound->playCount(), 1) << "resumed, not restarted";
    EXPECT_GE(sound->time(), stoppedAt);
}

TEST_F(PlayerFingerDrawTest, TwoFingersPassEveryEventAndARestingFingerDoesNotRestartTheSound) {
    Input().SetFinger(0, {100, 100});
    Input().SetFinger(1, {400, 800});
    runner.Step();
    Input().ReleaseFinger(0);  // pauses the sound while finger 1 stays down
    runner.Step();
    runner.Step(3);  // finger 1 rests
    // Updates are still raised for the resting finger 1, but they do not resume the sound. It
    // takes a movement, as the next step shows.
    EXPECT_TRUE(sound->isPaused());
    Input().SetFinger(1, {400.5f, 800});  // moves: 0.25 squared pixels
    runner.Step();
    EXPECT_TRUE(sound->isPlaying());
    Input().ReleaseFinger(1);
    // One step for the lift and one for the clear that follows it.
    runner.Step(2);

    auto count = [&](const std::string& kind) {
        return std::count_if(raised.begin(), raised.end(),
                             [&](const Raised& r) { return r.kind == kind; });
    };
    EXPECT_EQ(count("begin"), 2);
    // Two fingers in the touch frame, finger 1 alone in the frame where finger 0 lifts, three
    // frames of rest and one of movement: 7 updates.
    EXPECT_EQ(count("update"), 2 + 1 + 3 + 1);
    EXPECT_EQ(count("clear"), 2) << "each lift starts its own deferred clear";
}

TEST_F(PlayerFingerDrawTest, MarkerFollowsThePaintedHitPointOnThePicturePlane) {
    // Moves the marker off the plane towards the camera, from z = 0 to z = -0.5. The height comes
    // from 720 - 480 = 240 pixels at 10 units per 960 pixels, which is 2.5.
    painter->offset = 0.5f;
    Input().SetFinger(0, {270, 720});
    runner.Step();
    // Straight ahead of the camera, a quarter screen up, lifted towards the camera.
    EXPECT_EQ(marker->transform().position(), (Vec3{0, 2.5f, -0.5f}));
}

TEST_F(PlayerFingerDrawTest, NoEventsOnceDestroyed) {
    // Capture, painter, trace and sound share this object, so their pointers must not be used from
    // here on. The test looks at the recorded list alone.
    runner.engine.world().Destroy(draw->gameObject());
    runner.Step();
    Input().SetFinger(0, {100, 100});
    runner.Step();
    Input().ReleaseFinger(0);
    runner.Step(2);
    EXPECT_TRUE(raised.empty());
}

// The distance is measured from the last kept point, not from the previous touch position: 115 is
// 4.5 from the kept 110.5 and is dropped, while 121.5 is 11 away and is kept.
TEST_F(PlayerFingerDrawTest, TraceKeepsPointsMoreThanTenPixelsApartAtDepthTenInFrontOfTheCamera) {
    struct Step {
        Vec2 position;
        int vertices;
    };
    // First point always; exactly 10 from the last kept one is not enough; 10.5 is.
    for (Step s : {Step{{100, 100}, 1}, Step{{110, 100}, 1}, Step{{110.5f, 100}, 2},
                   Step{{115, 100}, 2}, Step{{121.5f, 100}, 3}}) {
        Input().SetFinger(0, s.position);
        runner.Step();
        EXPECT_EQ(trace->vertexCount, s.vertices) << s.position.x;
        EXPECT_EQ(line->positionCount(), s.vertices) << s.position.x;
    }
    // The trace stores its points with y negated, so a touch at (100, 100) appears as (100, -100).
    EXPECT_EQ(trace->points.front(), (Vec2{100, -100}));
    EXPECT_EQ(line->GetPosition(2), camera->ScreenToWorldPoint({121.5f, 100, 10}));
    // Depth 10 in front of a camera at z = -10 puts the vertices on the plane z = 0.
    EXPECT_EQ(line->GetPosition(2).z, 0);

    Input().ReleaseFinger(0);
    runner.Step(2);
    EXPECT_EQ(line->positionCount(), 0) << "the end of the stroke empties the trace";
}

TEST_F(PlayerFingerDrawTest, DisabledTraceKeepsItsVerticesUntilTheStrokeEnds) {
    Input().SetFinger(0, {100, 100});
    runner.Step();
    Input().SetFinger(0, {200, 100});
    runner.Step();
    // Disabling stops new points but does not empty the line. The two vertices stay until the
    // stroke ends, and the next touch adds none.
    trace->isEnabled = false;  // the stage is won
    Input().SetFinger(0, {300, 100});
    runner.Step();
    EXPECT_EQ(line->positionCount(), 2);

    Input().ReleaseFinger(0);
    runner.Step(2);
    EXPECT_EQ(line->positionCount(), 0);
    Input().SetFinger(0, {100, 100});
    runner.Step();
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(PlayerFingerDrawTest, TraceFollowsTouchZeroOnlyAndRestartsWithTheNextTouch) {
    Input().SetTouchDevice(true);
    Input().SetFinger(0, {100, 100});
    runner.Step();
    Input().SetFinger(0, {200, 100});
    runner.Step();
    Input().SetFinger(1, {400, 400});
    Input().SetFinger(0, {250, 100});
    runner.Step();
    // Finger 1 at (400, 400) leaves no point, although it is far enough from the last one. Finger
    // 0 moves 50 pixels and adds its own.
    EXPECT_EQ(trace->points, (std::vector<Vec2>{{100, -100}, {200, -100}, {250, -100}}));

    Input().ReleaseAll();
    // The second step brings the deferred end of the stroke, which empties the list before the new
    // touch puts in its first point.
    runner.Step(2);
    Input().SetFinger(0, {10, 10});
    runner.Step();
    EXPECT_EQ(trace->points, (std::vector<Vec2>{{10, -10}}));
}

TEST(PaintHitScreen, RayMeetsThePlaneThroughAPerspectiveCameraOrMissesIt) {
    judging_test::ScratchFolders folders;
    judging_test::ManualEngine runner{folders};
    device::Screen::SetSize(540, 960);
    auto& object = runner.engine.world().CreateObject("camera");
    object.transform().SetPosition({1, 2, -10});
    auto& camera = object.AddComponent<render::Camera>();
    camera.orthographic = false;
    auto& painter = runner.engine.world().CreateObject("painter").AddComponent<PaintHitScreen>();
    painter.rayCamera = camera;

    auto centre = painter.HitPoint({270, 480});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 1, 1e-4f);
    EXPECT_NEAR(centre->y, 2, 1e-4f);
    EXPECT_NEAR(centre->z, 0, 1e-4f);
    auto top = painter.HitPoint({270, 960});
    ASSERT_TRUE(top);
    // The top edge of the screen lies 30 degrees above the view axis. At distance 10 the ray rises
    // 10 * tan(30°), about 5.77, from the camera's height of 2.
    EXPECT_NEAR(top->y, 2 + 10 * std::tan(30 * engine::DEG_TO_RAD), 1e-3f);

    // After half a turn the plane z = 0 lies behind the camera. The ray never reaches it, and the
    // result is empty rather than a point behind the viewer.
    object.transform().SetEulerAngles({0, 180, 0});  // looking away from the plane
    EXPECT_FALSE(painter.HitPoint({270, 480}));
}

}  // namespace
