/*
 * Drives tweens frame by frame on the fixture's engine and checks the values they leave on
 * transforms and canvas groups. A tween is started by a free function with Options, advances only
 * while Step runs frames, and ends by finishing, being replaced, being cancelled or losing its
 * object. The tests tell these endings apart by the final value and by whether the callback ran.
 * At 60 frames a second, one extra frame is stepped where the exact progress matters, because the
 * first one only starts the runner.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

class TweenTest : public EngineTest {
protected:
    engine::GameObject& object = world.CreateObject("Tweened");
};

TEST_F(TweenTest, ScaledTimeStandsStillAtTimeScaleZeroAndRealTimeRunsOn) {
    engine::GameObject& other = world.CreateObject("Other");
    tween::LocalScale(object.transform(), {2, 2, 2}, tween::Options::Over(0.5f));
    tween::LocalScale(other.transform(), {2, 2, 2}, tween::Options::Over(0.5f).RealTime());
    Step();  // the runners start
    engine::Time::SetTimeScale(0);
    // 40 frames are about 0.67 s, longer than both tweens, so only the stopped time scale can hold
    // the first one at 1.
    Step(40);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(other.transform().localScale().x, 2);
    engine::Time::SetTimeScale(1);
    Step(40);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 2);
}

TEST_F(TweenTest, ProgressFollowsTheClockAndTheEase) {
    tween::LocalPosition(object.transform(), {10, 0, 0},
                         tween::Options::Over(1).Eased(
                             [](float s, float e, float t) { return s + (e - s) * t * t; }));
    Step(31);  // 30 frames of running: half a second
    // Halfway the ease gives 10 * 0.5 * 0.5 = 2.5; a linear tween would be at 5.
    EXPECT_NEAR(object.transform().localPosition().x, 2.5f, 0.01f);
}

TEST_F(TweenTest, AZeroDurationSetsTheValueAndCallsBackAtOnce) {
    int done = 0;
    tween::LocalPosition(object.transform(), {3, 4, 0},
                         tween::Options::Over(0).Then([&] { ++done; }));
    // No frame has been stepped, so both the value and the callback must come from the starting
    // call itself.
    EXPECT_EQ(object.transform().localPosition(), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ANewTweenOfTheSameValueReplacesTheRunningOneWithoutItsCallback) {
    auto& group = object.AddComponent<ui::CanvasGroup>();
    std::vector<std::string> calls;
    tween::Alpha(group, 0, tween::Options::Over(0.5f).Then([&] { calls.push_back("hide"); }));
    // Ten frames are well short of 0.5 s, so the fade to 0 is still running when the next one
    // replaces it.
    Step(10);
    tween::Alpha(group, 1, tween::Options::Over(0.2f).Then([&] { calls.push_back("show"); }));
    // Another value of the same object runs on beside it.
    tween::LocalScale(object.transform(), {2, 2, 2},
                      tween::Options::Over(0.2f).Then([&] { calls.push_back("scale"); }));
    // One second outlasts the replaced fade as well; had it survived, "hide" would be in the list.
    Step(60);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "scale"}));
}

TEST_F(TweenTest, ACallbackMayStartTheNextTween) {
    tween::LocalPosition(object.transform(), {1, 0, 0}, tween::Options::Over(0.1f).Then([this] {
        tween::LocalPosition(object.transform(), {1, 1, 0}, tween::Options::Over(0.1f));
    }));
    // Half a second covers both tweens of 0.1 s, one after the other.
    Step(30);
    EXPECT_EQ(object.transform().localPosition(), (engine::Vec3{1, 1, 0}));
}

TEST_F(TweenTest, WorldPositionIsKeptOnPathWhileTheParentMoves) {
    engine::GameObject& parent = world.CreateObject("Parent");
    object.transform().SetParent(&parent.transform());
    const tween::Handle handle =
        tween::Position(object.transform(), {4, 0, 0}, tween::Options::Over(0.5f));
    // The loop stops with the tween, as a later move of the parent would carry the child along
    // with nothing to put it back. The count keeps a tween that never ends from hanging the test.
    for (int i = 0; i < 60 && tween::IsRunning(handle); ++i) {
        // The parent moves before the step, so the tween has the last word on the world position
        // in each frame.
        parent.transform().SetPosition({0, static_cast<float>(i), 0});
        Step();
    }
    EXPECT_NEAR(object.transform().position().x, 4, 1e-4);
    EXPECT_NEAR(object.transform().position().y, 0, 1e-4);
}

TEST_F(TweenTest, CancellingByHandleOrTagStopsWhereItIs) {
    engine::GameObject& tagged = world.CreateObject("Tagged");
    bool called = false;
    const tween::Handle handle = tween::LocalPosition(
        object.transform(), {10, 0, 0}, tween::Options::Over(1).Then([&] { called = true; }));
    tween::LocalPosition(tagged.transform(), {10, 0, 0}, tween::Options::Over(1).Tagged("slide"));
    // Same object, different tag: this one must outlive the cancelling of "slide" and reach 3.
    tween::LocalScale(tagged.transform(), {3, 3, 3}, tween::Options::Over(1).Tagged("grow"));
    Step(31);
    EXPECT_TRUE(tween::IsRunning(handle));
    tween::Cancel(handle);
    tween::Cancel(tagged, "slide");
    const float stoppedAt = object.transform().localPosition().x;
    const float slideStoppedAt = tagged.transform().localPosition().x;
    // The half second left to run passes twice over, so a tween that was not really cancelled
    // would show.
    Step(60);
    EXPECT_FALSE(tween::IsRunning(handle));
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, stoppedAt);
    EXPECT_FLOAT_EQ(tagged.transform().localPosition().x, slideStoppedAt);
    EXPECT_FLOAT_EQ(tagged.transform().localScale().x, 3);
}

TEST_F(TweenTest, ATweenEndsWithItsObject) {
    int applied = 0;
    tween::Value(
        object, 0, 1, [&](float) { ++applied; }, tween::Options::Over(1));
    Step(5);
    const int before = applied;
    world.Destroy(object);
    Step(5);
    // Without this, a tween that never applied anything would pass the next check.
    EXPECT_GT(before, 0);
    EXPECT_EQ(applied, before);
}

}  // namespace
