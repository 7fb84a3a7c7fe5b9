/*
 * Tests keyframe animation from the bottom up: the value of a curve, the time a state samples
 * under its wrap mode, and the player that writes the pose to its object. The tests set a state's
 * time by hand, since the clock does not advance it; the player then samples in the late update or
 * when Sample is called. Positions go to the anchored position of a RectTransform and to the local
 * position of a plain transform.
 */
#include "platform/animation/Animation.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using animation::ClipProperty;
using animation::Curve;
using animation::Keyframe;

TEST(CurveTest, LinearBetweenKeysAndHeldOutside) {
    // Given out of order on purpose.
    const Curve curve({{1, 10}, {0, 0}, {2, 0}});
    const std::pair<float, float> cases[] = {{-1, 0},   {0, 0}, {0.25f, 2.5f}, {1, 10},
                                             {1.5f, 5}, {2, 0}, {3, 0}};
    // A quarter of the way from 0 to 10 gives 2.5, and halfway back down gives 5. Times before the
    // first key or after the last hold that key's value.
    for (const auto& [time, value] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    // A single key holds before its own time as well, and a curve without keys reads as 0.
    EXPECT_FLOAT_EQ(Curve({{0.5f, 7}}).Evaluate(0), 7);
    EXPECT_FLOAT_EQ(Curve().Evaluate(1), 0);
    // Two keys at one time: a step, no division by zero.
    EXPECT_FLOAT_EQ(Curve({{0, 0}, {1, 0}, {1, 5}, {2, 5}}).Evaluate(1.5f), 5);
}

TEST(AnimationStateTest, WrapModeDecidesTheSampledTime) {
    animation::AnimationClip clip("c");
    clip.SetCurve(ClipProperty::Alpha, {{0, 0}, {2, 1}});
    animation::AnimationState state(std::make_shared<const animation::AnimationClip>(clip));
    EXPECT_FLOAT_EQ(state.length(), 2);
    // The clip is 2 s long, from its last key. Once clamps, so 3 becomes 2 and -1 becomes 0. Loop
    // wraps, so 3 becomes 1 and -0.5 becomes 1.5; a bare fmod would keep the minus sign.
    const struct {
        animation::WrapMode mode;
        float time, sampled;
    } cases[] = {{animation::WrapMode::Once, 3, 2},
                 {animation::WrapMode::Once, -1, 0},
                 {animation::WrapMode::Loop, 3, 1},
                 {animation::WrapMode::Loop, -0.5f, 1.5f}};
    for (const auto& c : cases) {
        state.wrapMode = c.mode;
        state.time = c.time;
        EXPECT_FLOAT_EQ(state.SampleTime(), c.sampled) << c.time;
    }
    // A quarter of the 2 s length is 0.5 s.
    state.SetNormalizedTime(0.25f);
    EXPECT_FLOAT_EQ(state.time, 0.5f);
}

class AnimationTest : public testing_support::EngineTest {};

TEST_F(AnimationTest, PoseGoesToAnchoredPositionScaleAndGroupAlpha) {
    engine::GameObject& parent = world.CreateObject<ui::RectTransform>("Parent");
    engine::GameObject& object =
        world.CreateObject<ui::RectTransform>("Panel", &parent.transform());
    auto& group = object.AddComponent<ui::CanvasGroup>();
    auto& player = object.AddComponent<animation::Animation>();
    animation::AnimationClip clip("Show");
    clip.SetCurve(ClipProperty::PositionY, {{0, -300}, {1, 0}});
    clip.SetCurve(ClipProperty::ScaleX, {{0, 0.5f}, {1, 1}});
    clip.SetCurve(ClipProperty::Alpha, {{0, 0}, {1, 1}});
    player.AddClip(clip);
    auto& rect = static_cast<ui::RectTransform&>(object.transform());
    // No curve drives x, so its 20 must survive, while the y of 40 is overwritten by the clip.
    rect.SetAnchoredPosition({20, 40});

    ASSERT_TRUE(player.Play("Show"));
    player["Show"]->time = 0.5f;
    Step();  // sampled at the late update
    // Halfway through the clip, y is midway from -300 to 0. Scale y has no curve and stays 1.
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vec2{20, -150}));
    EXPECT_FLOAT_EQ(rect.localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(rect.localScale().y, 1);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);

    // Half weight blends from the current pose.
    player["Show"]->time = 1;
    // The pose stands at -150 and the clip's end asks for 0, so half the weight lands at -75.
    player["Show"]->weight = 0.5f;
    player.Sample();
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -75);

    // Stopped, the pose stays; the clock does not move a state by itself.
    player.Stop();
    Step(5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -75);
    EXPECT_FLOAT_EQ(player["Show"]->time, 1);
}

TEST_F(AnimationTest, PlainObjectsMoveByLocalPositionAndPlayEnablesOneState) {
    engine::GameObject& object = world.CreateObject("Sprite");
    auto& player = object.AddComponent<animation::Animation>();
    animation::AnimationClip a("A"), b("B");
    // Each clip holds one constant, so the object's x shows which of them was applied.
    a.SetCurve(ClipProperty::PositionX, {{0, 1}, {1, 1}});
    b.SetCurve(ClipProperty::PositionX, {{0, 2}, {1, 2}});
    player.AddClip(a);
    player.AddClip(b);
    EXPECT_FALSE(player.Play("C"));
    ASSERT_TRUE(player.Play("A"));
    ASSERT_TRUE(player.Play("B"));
    // Play switches the earlier state off; were it still on, x could be a mix of 1 and 2.
    EXPECT_FALSE(player["A"]->enabled);
    player.Sample();
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 2);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.GetState("C"), nullptr);
}

}  // namespace
