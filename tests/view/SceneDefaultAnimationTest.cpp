/*
 * Takes a popup through its show and hide on the headless engine and compares the animated value
 * at chosen moments with the easing curve. The popup tests register a scene builder, settle
 * "Main", add "Popup" on top and step frames until the run starts. From then on the tests that
 * measure a run stop the frame clock and move time by hand, so they can look at its middle and its
 * end. The popup's controller writes its calls into the shared trace, whose last entry tells
 * whether the show or the hide has been reported.
 */
#include "view/SceneDefaultAnimation.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "view/ScreenFixture.h"

namespace {

using Type = SceneDefaultAnimation::AnimationType;
using view_testing::Trace;

// Must match the display size set in ScreenTest::SetUp, because the slide distances in TYPE_CASES
// are built from these.
constexpr float WIDTH = 1080, HEIGHT = 1920;
constexpr float START_Y = 50;  // the panel's own anchored y before any run

// What each type animates, read back from the panel as a pair.
engine::Vec2 Observed(Type type, const SceneDefaultAnimation& animation) {
    const auto& rect = static_cast<const ui::RectTransform&>(animation.transform());
    switch (type) {
        case Type::Fade: {
            // The one alpha fills both halves, so a fade goes through the same x and y checks as
            // the other types. The panel must have a CanvasGroup here.
            const float a = animation.GetComponent<ui::CanvasGroup>()->alpha;
            return {a, a};
        }
        case Type::Scale:
            return animation.transform().localScale().xy();
        // The slides land here, and so would a new type without a case of its own.
        default:
            return rect.anchoredPosition();
    }
}

struct TypeCase {
    const char* name;
    Type type;
    engine::Vec2 hidden;  // the look before the first show, and where a hide ends
    engine::Vec2 shown;
};

// Vertical slides end at y 0 and drop the panel's own 50, while horizontal ones keep it.
// SlideFromLeft runs from (-1080, 50) to (0, 50): the distance is the canvas width, not the
// panel's 600.
const TypeCase TYPE_CASES[] = {
    {"Fade", Type::Fade, {0, 0}, {1, 1}},
    {"Scale", Type::Scale, {0, 0}, {1, 1}},
    {"SlideFromBottom", Type::SlideFromBottom, {0, -HEIGHT}, {0, 0}},
    {"SlideFromTop", Type::SlideFromTop, {0, HEIGHT}, {0, 0}},
    {"SlideFromLeft", Type::SlideFromLeft, {-WIDTH, START_Y}, {0, START_Y}},
    {"SlideFromRight", Type::SlideFromRight, {WIDTH, START_Y}, {0, START_Y}},
};

class SceneDefaultAnimationTest : public view_testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterScreen("Main");
    }

    // A popup whose canvas fills the 1080 x 1920 display and whose panel carries the animation.
    void RegisterPopup(Type type, bool canvasGroup = true) {
        // The builder runs later, when the scene is opened, so the options are copied into it. The
        // trace is reached through the fixture, which has to outlive the scene.
        engine.scenes().Register("Popup", [this, type, canvasGroup](engine::World& w) {
            engine::GameObject& root = w.CreateObject<ui::RectTransform>("Popup");
            root.AddComponent<ui::Canvas>();
            auto& controller = root.AddComponent<view_testing::TraceController>();
            controller.name = "Popup";
            controller.trace = &trace;
            engine::GameObject& panel =
                w.CreateObject<ui::RectTransform>("Panel", &root.transform());
            auto& rect = static_cast<ui::RectTransform&>(panel.transform());
            rect.sizeDelta = {600, 400};
            rect.SetAnchoredPosition({0, START_Y});
            if (canvasGroup) panel.AddComponent<ui::CanvasGroup>();
            auto& animation = panel.AddComponent<SceneDefaultAnimation>();
            animation.m_AnimationType = type;
            // Linked both ways: the animation gets its controller, and the controller's Animation
            // is what the helper below reads.
            animation.m_Controller = &controller;
            controller.Animation = &animation;
        });
    }

    // Null when no popup is up or when it carries another kind of animation, so a test can assert
    // on it before use.
    SceneDefaultAnimation* Animation() {
        auto* popup = Screen("Popup");
        return popup ? dynamic_cast<SceneDefaultAnimation*>(popup->Animation.get()) : nullptr;
    }

    // Opens the popup and returns once its show run has started (the fourth frame), with the
    // clock under the test's control from then on.
    void AddUntilRunStarts() {
        Manager::Add("Popup");
        Step();  // arrives; its first frame puts it into the hidden look
        ASSERT_NE(Animation(), nullptr);
        // Comes after the arrival step. With the clock held, the run is still at its starting
        // values when this helper returns.
        engine.SetTargetFrameRate(0);
        // The limit of 10 keeps a run that never starts from hanging the test; the assertion after
        // the loop tells the two exits apart.
        for (int i = 0; i < 10 && !Animation()->isPlaying(); ++i) Step();
        ASSERT_TRUE(Animation()->isPlaying());
    }

    // The whole interval passes in a single frame. The product is cut to whole nanoseconds, so a
    // small margin helps when a run has to be past its end.
    void Advance(double seconds) {
        clock.Advance(static_cast<engine::Nanoseconds>(seconds * engine::NANOS_PER_SECOND));
        Step();
    }
};

class DefaultTypeTest : public SceneDefaultAnimationTest,
                        public testing::WithParamInterface<TypeCase> {};

TEST_P(DefaultTypeTest, ShowsFromItsHiddenLookAndHidesBackToIt) {
    const TypeCase& c = GetParam();
    RegisterPopup(c.type);
    LoadAndSettle("Main");
    Manager::Add("Popup");
    Step();
    ASSERT_NE(Animation(), nullptr);
    // The hidden look must be in place one frame after arrival, or the popup would be seen in its
    // final look before the run.
    EXPECT_EQ(Observed(c.type, *Animation()), c.hidden) << "before the first show";

    engine.SetTargetFrameRate(0);
    for (int i = 0; i < 10 && !Animation()->isPlaying(); ++i) Step();
    ASSERT_TRUE(Animation()->isPlaying());
    const auto ease = Tweener::easeInOutExpo;
    // Eases x and y separately. A half with equal ends stays put, such as y going from 50 to 50 in
    // a horizontal slide.
    auto expected = [&](engine::Vec2 from, engine::Vec2 to, float p) {
        return engine::Vec2{ease(from.x, to.x, p), ease(from.y, to.y, p)};
    };
    const float run = SceneDefaultAnimation::DEFAULT_DURATION;
    Advance(run / 2);
    // For SlideFromLeft x is about -540 here. The curve is steepest at its middle, so timing error
    // shows most and the check allows 0.05.
    const engine::Vec2 half = expected(c.hidden, c.shown, 0.5f);
    EXPECT_NEAR(Observed(c.type, *Animation()).x, half.x, 0.05f);
    EXPECT_NEAR(Observed(c.type, *Animation()).y, half.y, 0.05f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Popup.OnShown"), 0);
    Advance(run / 2 + 0.001);
    // Evaluated at 1 instead of taken from c.shown, because the curve stops just short of its
    // target.
    const engine::Vec2 end = expected(c.hidden, c.shown, 1);
    EXPECT_FLOAT_EQ(Observed(c.type, *Animation()).x, end.x);
    EXPECT_FLOAT_EQ(Observed(c.type, *Animation()).y, end.y);
    EXPECT_EQ(trace.back(), "Popup.OnShown");
    EXPECT_EQ(Animation()->state(), SceneDefaultAnimation::State::IDLE);

    Manager::Close();
    for (int i = 0; i < 10 && !Animation()->isPlaying(); ++i) Step();
    ASSERT_TRUE(Animation()->isPlaying());
    Advance(run + 0.001);
    // The hide runs from the shown values back to the edge the screen came from.
    const engine::Vec2 gone = expected(c.shown, c.hidden, 1);
    EXPECT_NEAR(Observed(c.type, *Animation()).x, gone.x, 1e-3);
    EXPECT_NEAR(Observed(c.type, *Animation()).y, gone.y, 1e-3);
    EXPECT_EQ(trace.back(), "Main.OnReFocus");
}

// The case name becomes the test name suffix, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Types, DefaultTypeTest, testing::ValuesIn(TYPE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDefaultAnimationTest, SlideFromRightOnA1080WideCanvas) {
    RegisterPopup(Type::SlideFromRight);
    LoadAndSettle("Main");
    AddUntilRunStarts();
    EXPECT_FLOAT_EQ(Animation()->ScreenWidth(), 1080);
    EXPECT_FLOAT_EQ(
        static_cast<const ui::RectTransform&>(Animation()->transform()).anchoredPosition().x, 1080);
    // The exponential curve does not snap its end: it stops within a pixel of 0.
    Advance(0.283);
    const auto& rect = static_cast<const ui::RectTransform&>(Animation()->transform());
    EXPECT_NEAR(rect.anchoredPosition().x, 0, 1);
    EXPECT_EQ(trace.back(), "Popup.OnShown");
}

TEST_F(SceneDefaultAnimationTest, NoneReportsInTheFrameOfTheRequestedStart) {
    RegisterPopup(Type::None);
    LoadAndSettle("Main");
    // Drops the calls recorded while "Main" opened, so the size check below counts the popup's
    // alone.
    trace.clear();
    Manager::Add("Popup");
    Step();  // arrival: the request is made in this frame and counted from its update on
    EXPECT_EQ(trace, (Trace{"Popup.OnActive(null)"}));
    Step(2);
    EXPECT_EQ(trace.size(), 1u) << "not before the fourth frame";
    Step();
    EXPECT_EQ(trace.back(), "Popup.OnShown");
    Manager::Close();
    // The hide waits as the show did: three frames pass without a report and the fourth brings it.
    Step(3);
    EXPECT_EQ(trace.back(), "Popup.OnShown");
    Step();
    EXPECT_EQ(trace.back(), "Main.OnReFocus");
}

TEST_F(SceneDefaultAnimationTest, ZeroDurationFromTheManagerFallsBackToTheDefault) {
    RegisterPopup(Type::SlideFromRight);
    LoadAndSettle("Main");
    Manager::SetSceneAnimationDuration(0);
    Manager::Add("Popup");
    Step();
    EXPECT_FLOAT_EQ(Animation()->duration(), 0.283f);

    Manager::SetSceneAnimationDuration(0.5f);
    Manager::Close();
    // The first popup has to be gone before the second is added, because Screen returns the first
    // live controller with a matching name.
    ASSERT_TRUE(StepUntilSettled());
    Manager::Add("Popup");
    Step(2);
    EXPECT_FLOAT_EQ(Animation()->duration(), 0.5f);
}

TEST_F(SceneDefaultAnimationTest, FadeWithoutACanvasGroupIsReportedAndStillShows) {
    RegisterPopup(Type::Fade, /*canvasGroup=*/false);
    LoadAndSettle("Main");
    Manager::Add("Popup");
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "a Fade needs a CanvasGroup"));
    EXPECT_EQ(trace.back(), "Popup.OnShown");
}

TEST_F(SceneDefaultAnimationTest, WithoutAnAncestorCanvasTheDisplaySizeCounts) {
    // Differs from the fixture's 1080 x 1920, so a size left over from setup would fail the
    // checks.
    device::Screen::SetSize(720, 1280);
    auto& object = world.CreateObject<ui::RectTransform>("Loose");
    auto& animation = object.AddComponent<SceneDefaultAnimation>();
    object.AddComponent<ui::Canvas>();  // its own canvas does not count
    EXPECT_FLOAT_EQ(animation.ScreenWidth(), 720);
    EXPECT_FLOAT_EQ(animation.ScreenHeight(), 1280);
}

}  // namespace
