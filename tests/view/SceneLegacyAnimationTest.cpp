/*
 * Checks that authored "Show" and "Hide" clips are played at a speed that fits them into the
 * manager's animation duration, and that the screen still opens when a clip is missing. The
 * fixture builds a popup whose panel holds the clip player, and the tests read the pose back from
 * the panel's y and alpha. The trace shows when the end of a run reaches the controller.
 */
#include "view/SceneLegacyAnimation.h"

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "view/ScreenFixture.h"

namespace {

using animation::ClipProperty;

class SceneLegacyAnimationTest : public view_testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterScreen("Main");
    }

    // Show: 1 s, rising from y -300 and fading in. Hide: 0.5 s, fading out.
    void RegisterPopup(const std::string& showName = "Show") {
        // The show clip's name is a parameter so that a test can leave the player without a clip
        // called "Show".
        engine.scenes().Register("Popup", [this, showName](engine::World& w) {
            engine::GameObject& root = w.CreateObject<ui::RectTransform>("Popup");
            root.AddComponent<ui::Canvas>();
            auto& controller = root.AddComponent<view_testing::TraceController>();
            controller.name = "Popup";
            controller.trace = &trace;
            engine::GameObject& panel =
                w.CreateObject<ui::RectTransform>("Panel", &root.transform());
            panel.AddComponent<ui::CanvasGroup>();
            auto& player = panel.AddComponent<animation::Animation>();
            animation::AnimationClip show(showName), hide("Hide");
            show.SetCurve(ClipProperty::PositionY, {{0, -300}, {1, 0}});
            show.SetCurve(ClipProperty::Alpha, {{0, 0}, {1, 1}});
            // Only alpha is animated, so the panel stays at y 0 while it fades. The last key at
            // 0.5 gives the clip its length.
            hide.SetCurve(ClipProperty::Alpha, {{0, 1}, {0.5f, 0}});
            player.AddClip(show);
            player.AddClip(hide);
            auto& animation = panel.AddComponent<SceneLegacyAnimation>();
            animation.m_Controller = &controller;
            controller.Animation = &animation;
        });
    }

    // Call only while the popup exists, since the result of Screen is dereferenced directly. The
    // helpers below depend on the same condition.
    SceneLegacyAnimation& Legacy() {
        return *dynamic_cast<SceneLegacyAnimation*>(Screen("Popup")->Animation.get());
    }
    animation::Animation& Player() { return *Legacy().GetComponent<animation::Animation>(); }
    float Y() {
        return static_cast<const ui::RectTransform&>(Legacy().transform()).anchoredPosition().y;
    }
    float Alpha() { return Legacy().GetComponent<ui::CanvasGroup>()->alpha; }
};

TEST_F(SceneLegacyAnimationTest, ClipOfOneSecondPlaysInTheAnimationDuration) {
    RegisterPopup();
    LoadAndSettle("Main");
    Manager::Add("Popup");
    Step();
    // The first pose of the show clip, before anything is drawn.
    EXPECT_FLOAT_EQ(Y(), -300);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // Speed is clip length divided by duration: 1 / 0.283 is about 3.53 for the show and 0.5 /
    // 0.283 about 1.77 for the hide, so both last 0.283 s.
    EXPECT_NEAR(Player()["Show"]->speed, 1 / 0.283f, 1e-4);
    EXPECT_NEAR(Player()["Hide"]->speed, 0.5f / 0.283f, 1e-4);

    for (int i = 0; i < 10 && !Legacy().isPlayingLegacyAnim(); ++i) Step();
    ASSERT_TRUE(Legacy().isPlayingLegacyAnim());
    // The first frame of the run already moved by one frame of real time.
    const double started = engine::Time::RealtimeSinceStartup() - 1.0 / 60;
    int frames = 0;
    // At 60 frames per second 0.283 s is 16.98 frames, so y reaches 0 on about the 17th. The limit
    // of 100 ends the loop if the clip stalls.
    while (Y() < 0 && frames < 100) {
        Step();
        ++frames;
    }
    // Read before the next Step, which would add the reporting frame to the measured time.
    const double reachedEnd = engine::Time::RealtimeSinceStartup();
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_NEAR(reachedEnd - started, 0.283, 1.0 / 60);
    EXPECT_NE(trace.back(), "Popup.OnShown") << "the end is reported one frame later";
    Step();
    EXPECT_EQ(trace.back(), "Popup.OnShown");
    EXPECT_FALSE(Player()["Show"]->enabled);

    Manager::Close();
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_EQ(trace.back(), "Main.OnReFocus");
}

TEST_F(SceneLegacyAnimationTest, ZeroAnimationDurationLeavesTheAuthoredSpeeds) {
    RegisterPopup();
    LoadAndSettle("Main");
    // Set before the popup is added, because the speeds are already fixed after its first frame. A
    // zero duration gives no usable speed, so the clips keep 1 and run for their own lengths.
    Manager::SetSceneAnimationDuration(0);
    Manager::Add("Popup");
    Step();
    EXPECT_FLOAT_EQ(Player()["Show"]->speed, 1);
    EXPECT_FLOAT_EQ(Player()["Hide"]->speed, 1);
}

TEST_F(SceneLegacyAnimationTest, MissingShowClipIsReportedAndTheScreenStillOpens) {
    RegisterPopup("Appear");
    LoadAndSettle("Main");
    Manager::Add("Popup");
    // Settling proves that the missing clip does not block the transition: without a reported end
    // the shield would stay up and this would give up after 200 frames.
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no clip \"Show\""));
    EXPECT_EQ(trace.back(), "Popup.OnShown");
    EXPECT_FALSE(Manager::IsActiveShield());
}

}  // namespace
