/*
 * Feeds finger positions and releases to the touch input as a backend would, then calls BeginFrame
 * to turn them into events and per-frame state. Nothing is reported between frames, so each test
 * sets up its input first and checks the callbacks or flags after BeginFrame.
 */
#include <gtest/gtest.h>

#include "platform/input/TouchInput.h"

namespace {

TEST(TouchInputTest, DownUpdateUpAcrossFramesForTwoFingers) {
    input::TouchInput touch;
    std::vector<std::string> calls;
    touch.onFingerDown.Add(
        [&](const input::Finger& f) { calls.push_back("down " + std::to_string(f.index)); });
    touch.onFingerUpdate.Add(
        [&](const input::Finger& f) { calls.push_back("update " + std::to_string(f.index)); });
    touch.onFingerUp.Add(
        [&](const input::Finger& f) { calls.push_back("up " + std::to_string(f.index)); });

    touch.SetFinger(0, {10, 10});
    touch.BeginFrame(1);
    EXPECT_TRUE(touch.PrimaryDown());
    touch.SetFinger(1, {50, 50});
    touch.BeginFrame(2);
    EXPECT_FALSE(touch.PrimaryDown());
    touch.ReleaseFinger(0);
    touch.BeginFrame(3);
    touch.ReleaseFinger(1);
    touch.BeginFrame(4);
    EXPECT_TRUE(touch.PrimaryUp());
    touch.BeginFrame(5);
    // By frame: 1 gives down 0 and update 0; 2 gives update 0, down 1 and update 1; 3 gives update
    // 1 and up 0; 4 gives up 1; 5 gives nothing. A new finger is thus updated in the frame it goes
    // down, and a released one gets no last update.
    EXPECT_EQ(calls, (std::vector<std::string>{"down 0", "update 0", "update 0", "down 1",
                                               "update 1", "update 1", "up 0", "up 1"}));
}

TEST(TouchInputTest, MovementOverGuiAndWorldPosition) {
    input::TouchInput touch;
    touch.SetOverGuiTest([](engine::Vec2 p) { return p.y > 900; });
    touch.SetFinger(0, {100, 950});
    touch.SetFinger(1, {100, 100});
    touch.BeginFrame(1);
    EXPECT_TRUE(touch.GetFinger(0)->startedOverGui);
    EXPECT_FALSE(touch.GetFinger(1)->startedOverGui);
    // A finger that has just gone down has no earlier position, so its delta is zero and not its
    // distance from the origin.
    EXPECT_EQ(touch.GetFinger(1)->screenDelta(), (engine::Vec2{0, 0}));

    touch.SetFinger(0, {100, 100});  // moving off the interface keeps the flag
    touch.SetFinger(1, {103, 104});
    touch.BeginFrame(2);
    EXPECT_TRUE(touch.GetFinger(0)->startedOverGui);
    EXPECT_EQ(touch.GetFinger(1)->screenDelta(), (engine::Vec2{3, 4}));

    struct Doubler : input::ScreenToWorld {
        engine::Vec3 ScreenToWorldPoint(engine::Vec3 p) const override {
            return {p.x * 2, p.y * 2, p.z};
        }
    } camera;
    // The first argument is passed to the camera as z, so the finger at (103, 104) is converted as
    // (103, 104, 10).
    EXPECT_EQ(touch.GetFinger(1)->GetWorldPosition(10, camera), (engine::Vec3{206, 208, 10}));
}

TEST(TouchInputTest, TapWithinOneFrameStillGoesDownThenUp) {
    // Down and up between two frames of the backend: the finger must not vanish unseen.
    input::TouchInput touch;
    int downs = 0, ups = 0;
    touch.onFingerDown.Add([&](const input::Finger&) { ++downs; });
    touch.onFingerUp.Add([&](const input::Finger&) { ++ups; });
    touch.SetFinger(0, {1, 1});
    touch.ReleaseFinger(0);
    // Both changes are already known here, but only the down is reported. The release is held over
    // to the next frame, so the finger counts as held for one whole frame.
    touch.BeginFrame(1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(touch.PrimaryHeld());
    touch.BeginFrame(2);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(touch.PrimaryHeld());
}

}  // namespace
