/*
 * Drives the screen manager through loading, stacking, closing and the back key, and checks the
 * order in which screens hear about it. The fixture registers scenes whose controllers append
 * their callbacks to a shared trace. A test calls Manager, steps frames until the transitions
 * settle, then compares the trace, the stack and the shield. Tests that care about a moment inside
 * a transition step to a given state or frame count instead. Parameterized suites repeat one
 * scenario across the phases where a request or key press can arrive.
 */
#include "view/Manager.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/UiInputDispatcher.h"
#include "view/CameraDestroyer.h"
#include "view/DontChangeCanvasCamera.h"
#include "view/ScreenFixture.h"

namespace {

using view_testing::ScreenOptions;
using view_testing::Trace;
using State = ManagerObject::State;

// Scenes have to be registered before they can be asked for, so the four plain ones are set up
// after the base fixture. Tests that need a timed, full-screen or otherwise special screen
// register it themselves.
class ManagerTest : public view_testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RegisterScreen("Main");
        RegisterScreen("Other");
        RegisterScreen("Popup");
        RegisterScreen("Second");
    }
    float ShieldAlpha() { return Manager::Object()->m_Shield->color.a; }
};

TEST_F(ManagerTest, LoadFadesOutLoadsAndFadesInWithItsArgument) {
    Manager::Load("Main", std::string("stage 7"));
    // State() calls the fixture's method, while State:: names the enum alias above: lookup of a
    // name before :: ignores functions.
    EXPECT_EQ(State(), State::SHIELD_FADE_OUT);
    EXPECT_TRUE(Manager::IsActiveShield());
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(trace, (Trace{"Main.OnActive(stage 7)", "Main.OnShown"}));
    // Shown once the fade shield has gone.
    EXPECT_FALSE(Screen("Main")->shieldAtShown);
    EXPECT_EQ(Manager::MainController(), Screen("Main"));
    EXPECT_EQ(Manager::TopController(), Screen("Main"));
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_FALSE(Manager::Object()->m_Shield->gameObject().activeSelf());

    trace.clear();
    LoadAndSettle("Other");
    // The old main screen is told it is hidden before the new one becomes active. A Load without
    // an argument reaches OnActive as null.
    EXPECT_EQ(trace, (Trace{"Main.OnHidden", "Other.OnActive(null)", "Other.OnShown"}));
    EXPECT_EQ(Screen("Main"), nullptr);
    EXPECT_EQ(Manager::stackCount(), 1);
}

TEST_F(ManagerTest, FadeAppliesEasedAlphaByRealTime) {
    LoadAndSettle("Main");
    // Unpaced, so the clock moves only when the test moves it.
    engine.SetTargetFrameRate(0);
    // One frame without pacing first, so that the fade below is measured from a settled clock.
    Step();
    Manager::Load("Other");
    // Half of the 0.15 s fade in nanoseconds: 150'000'000 / 2. The easing curve is symmetrical, so
    // the alpha there is 0.5 in both directions.
    constexpr engine::Nanoseconds HALF_FADE = 75'000'000;
    // The last frame passes the end a little: the duration is a float, just above 0.15.
    constexpr engine::Nanoseconds REST = HALF_FADE + 1'000'000;
    const auto ease = Tweener::easeInOutExpo;
    clock.Advance(HALF_FADE);
    Step();
    EXPECT_NEAR(ShieldAlpha(), 0.5f, 1e-5) << "fade-out half way";
    // Together the two advances make 151 ms, just past the 150 ms fade.
    clock.Advance(REST);
    Step();
    // The exponential curve does not snap its end: the shield ends a hair below opaque.
    EXPECT_FLOAT_EQ(ShieldAlpha(), ease(0, 1, 1));
    EXPECT_EQ(State(), State::SCENE_LOADING);
    Step();  // the scene arrives and the fade-in starts at this frame's time
    ASSERT_EQ(State(), State::SHIELD_FADE_IN);
    clock.Advance(HALF_FADE);
    Step();
    EXPECT_NEAR(ShieldAlpha(), 0.5f, 1e-5) << "fade-in half way";
    clock.Advance(REST);
    Step();
    EXPECT_EQ(State(), State::SHIELD_OFF);
    EXPECT_EQ(trace.back(), "Other.OnShown");
}

// A second Load while the first is under way is refused: it must not re-pair the queued
// arguments with the scenes that arrive.
struct RefusedLoadCase {
    const char* name;
    // The state the first load must have reached when the second one is asked for.
    State during;
};

class RefusedLoadTest : public ManagerTest, public testing::WithParamInterface<RefusedLoadCase> {};

TEST_P(RefusedLoadTest, SecondLoadIsIgnoredAndFirstArrivesWithItsArgument) {
    LoadAndSettle("Main");
    trace.clear();
    Manager::Load("Other", std::string("first"));
    // The bound keeps a phase that does not come from hanging the test; the assertion after the
    // loop then reports it.
    for (int i = 0; i < 100 && State() != GetParam().during; ++i) Step();
    ASSERT_EQ(State(), GetParam().during);

    log.Clear();
    // A refused Load returns a null request, so the caller can tell it from one under way.
    EXPECT_EQ(Manager::Load("Second", std::string("second")), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "Scene is fading in/out, this load will be ignored"));
    ASSERT_TRUE(StepUntilSettled());
    // Extra frames give a wrongly accepted second scene time to arrive and show up in the trace.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(trace, (Trace{"Main.OnHidden", "Other.OnActive(first)", "Other.OnShown"}));
    EXPECT_EQ(Screen("Second"), nullptr);
    EXPECT_EQ(Manager::stackCount(), 1);

    // Nothing of the refused request was left queued for the next screen.
    trace.clear();
    LoadAndSettle("Main");
    EXPECT_EQ(trace, (Trace{"Other.OnHidden", "Main.OnActive(null)", "Main.OnShown"}));
}

// One run for each phase of a load, from the first fade through the wait for the scene to the last
// fade.
INSTANTIATE_TEST_SUITE_P(Phases, RefusedLoadTest,
                         testing::Values(RefusedLoadCase{"FadeOut", State::SHIELD_FADE_OUT},
                                         RefusedLoadCase{"SceneLoading", State::SCENE_LOADING},
                                         RefusedLoadCase{"FadeIn", State::SHIELD_FADE_IN}),
                         [](const auto& info) { return std::string(info.param.name); });

// An Add made while a Load runs waits until the load has finished and then opens over the new
// screen; each screen keeps its own argument and callbacks, whenever in the load the Add comes.
struct AddDuringLoadCase {
    const char* name;
    State during;
    bool fromOnActive;  // made by the arriving screen's OnActive rather than from outside
};

class AddDuringLoadTest : public ManagerTest,
                          public testing::WithParamInterface<AddDuringLoadCase> {};

TEST_P(AddDuringLoadTest, WaitsForTheLoadAndOpensOverTheNewScreenWithItsOwnArgument) {
    const AddDuringLoadCase& c = GetParam();
    LoadAndSettle("Main");
    trace.clear();
    // Kept apart from the screens' trace, so that the popup's own callbacks can be checked
    // separately from its OnShown and OnHidden.
    Trace callbacks;
    Manager::Request popup;
    // Captures the locals by reference, because in one case it runs later, inside the arriving
    // screen's OnActive, and the request must still reach the test.
    auto add = [&callbacks, &popup] {
        popup = Manager::Add(
            "Popup", std::string("b"), [&callbacks] { callbacks.push_back("shown"); },
            [&callbacks] { callbacks.push_back("hidden"); });
    };
    Manager::Load("Other", std::string("a"));
    if (c.fromOnActive) {
        // Set after Load but still in time: the scene is built only once the fade-out is over, and
        // this hook then arms the new screen before its OnActive.
        onBuild = [add](view_testing::TraceController& screen) {
            if (screen.name == "Other") screen.onActive = add;
        };
    } else {
        for (int i = 0; i < 100 && State() != c.during; ++i) Step();
        ASSERT_EQ(State(), c.during);
        add();
    }
    ASSERT_TRUE(StepUntilSettled());
    // Other.OnShown comes before Popup.OnActive whichever phase the Add came in, which shows that
    // it waited for the whole load.
    EXPECT_EQ(trace, (Trace{"Main.OnHidden", "Other.OnActive(a)", "Other.OnShown",
                            "Popup.OnActive(b)", "Popup.OnShown"}));
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(Manager::MainController(), Screen("Other"));
    EXPECT_EQ(Manager::TopController(), Screen("Popup"));
    EXPECT_EQ(callbacks, Trace{"shown"});
    // The request the Add returned is the screen's record, with its scene filled in.
    ASSERT_TRUE(popup);
    EXPECT_EQ(Screen("Popup")->Data, popup);
    EXPECT_EQ(popup->scene.name, "Popup");

    trace.clear();
    Manager::Close();
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(trace, (Trace{"Popup.OnHidden", "Other.OnReFocus"}));
    EXPECT_EQ(callbacks, (Trace{"shown", "hidden"}));
}

// In the OnActive case the given state is not read: the screen's own callback chooses the moment.
INSTANTIATE_TEST_SUITE_P(
    Phases, AddDuringLoadTest,
    testing::Values(AddDuringLoadCase{"FadeOut", State::SHIELD_FADE_OUT, false},
                    AddDuringLoadCase{"SceneLoading", State::SCENE_LOADING, false},
                    AddDuringLoadCase{"FromTheNewScreensOnActive", State::SCENE_LOADING, true},
                    AddDuringLoadCase{"FadeIn", State::SHIELD_FADE_IN, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, ASceneOpenedAroundTheManagerTakesNoRequestsArgument) {
    LoadAndSettle("Main");
    trace.clear();
    // Loaded straight through the engine, and arriving before the popup the manager asked for.
    engine.scenes().LoadSceneAsync("Second", engine::LoadSceneMode::Additive);
    // If arguments were handed out by order of arrival, "p" would go to Second, whose scene comes
    // first. It must wait for the scene that was asked for.
    Manager::Add("Popup", std::string("p"));
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(trace.at(0), "Second.OnActive(null)");
    EXPECT_EQ(trace.at(1), "Popup.OnActive(p)");
}

TEST_F(ManagerTest, AskingTheManagerStartsNothing) {
    // Differs from the 60 that Manager::Start sets, so a start triggered by one of the questions
    // below would show in the frame rate.
    engine.SetTargetFrameRate(30);
    EXPECT_EQ(Manager::TopController(), nullptr);
    EXPECT_EQ(Manager::MainController(), nullptr);
    EXPECT_EQ(Manager::stackCount(), 0);
    EXPECT_FALSE(Manager::IsActiveShield());
    EXPECT_EQ(Manager::Object(), nullptr);
    EXPECT_EQ(Manager::LoadingSceneName(), "");
    EXPECT_EQ(Manager::ShieldColor(), (render::Color{0, 0, 0, 0.45f}));
    EXPECT_FLOAT_EQ(Manager::SceneFadeDuration(), 0.15f);
    EXPECT_FLOAT_EQ(Manager::SceneAnimationDuration(), 0.283f);
    Manager::Close();                 // nothing to close
    Manager::LoadingAnimation(true);  // no loading screen
    Step(3);
    EXPECT_FALSE(Manager::HasStarted());
    EXPECT_EQ(world.Find("ManagerObject"), nullptr);
    EXPECT_EQ(engine.targetFrameRate(), 30);
}

// Screens that bring engine hooks of their own, none of which calls a base version: the
// framework still finds the animation, shows the screen, lifts the shield and closes it.
class OwnAwakeController : public view_testing::TraceController {
protected:
    // Leaves out the base call on purpose; the entry in the trace shows that this version ran.
    void Awake() override { Record("Awake"); }
};

class OwnFrameAnimation : public view_testing::TimedAnimation {
public:
    int frames = 0;

protected:
    void AnimationUpdate() override { ++frames; }
};

struct OwnHooksCase {
    const char* name;
    bool ownAwake;
    bool ownFrame;
};

class OwnHooksTest : public ManagerTest, public testing::WithParamInterface<OwnHooksCase> {};

TEST_P(OwnHooksTest, NeedNoBaseCallForTheScreenToShowAndTheShieldToLift) {
    const OwnHooksCase& c = GetParam();
    OwnFrameAnimation* animation = nullptr;
    // The builder runs later, when the scene loads, so the case is copied in while the animation
    // pointer is held by reference to carry the new component out.
    engine.scenes().Register("Own", [this, c, &animation](engine::World& w) {
        engine::GameObject& root = w.CreateObject<ui::RectTransform>("Own");
        root.AddComponent<ui::Canvas>();
        view_testing::TraceController& controller =
            c.ownAwake ? root.AddComponent<OwnAwakeController>()
                       : root.AddComponent<view_testing::TraceController>();
        controller.name = "Own";
        controller.trace = &trace;
        // Not wired to each other: the framework pairs them.
        if (c.ownFrame)
            animation = &root.AddComponent<OwnFrameAnimation>();
        else
            root.AddComponent<view_testing::TimedAnimation>();
    });
    LoadAndSettle("Main");
    trace.clear();
    Manager::Add("Own", std::string("x"));
    ASSERT_TRUE(StepUntilSettled());
    // Drops the entry of the controller with its own Awake, so that one expected order serves all
    // three cases.
    std::erase(trace, "Own.Awake");
    EXPECT_EQ(trace, (Trace{"Own.OnActive(x)", "Own.OnShown"}));
    // Null when the case uses the plain animation, which counts no frames.
    if (animation) {
        EXPECT_GT(animation->frames, 0) << "its own per-frame work ran";
    }

    Manager::Close();
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(trace.back(), "Main.OnReFocus");
    EXPECT_EQ(Manager::stackCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Hooks, OwnHooksTest,
                         testing::Values(OwnHooksCase{"ControllerAwake", true, false},
                                         OwnHooksCase{"AnimationFrame", false, true},
                                         OwnHooksCase{"Both", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, ZeroFadeShowsTheNewMainScreenAtOnce) {
    // With no fade to run, Load goes straight to waiting for the scene, and a single frame then
    // brings activation, the shown callback and the shield's removal.
    Manager::SetSceneFadeDuration(0);
    Manager::Load("Main", std::string("a"));
    EXPECT_EQ(State(), State::SCENE_LOADING);
    Step();
    EXPECT_EQ(trace, (Trace{"Main.OnActive(a)", "Main.OnShown"}));
    EXPECT_EQ(State(), State::SHIELD_OFF);
    EXPECT_FALSE(Manager::IsActiveShield());
    // And the next Load goes through.
    Manager::Load("Other");
    Step();
    EXPECT_EQ(trace.back(), "Other.OnShown");
}

TEST_F(ManagerTest, TwoAddsInOneFrameStackInRequestOrder) {
    LoadAndSettle("Main");
    trace.clear();
    int shownCallbacks = 0;
    Trace callbackOrder;
    Manager::Add(
        "Popup", std::string("first"), [&] { callbackOrder.push_back("first shown"); },
        [&] { callbackOrder.push_back("first hidden"); });
    // Registered between the two requests, which is early enough: the scene has to be known by the
    // time its own Add is made.
    RegisterScreen("Popup2");
    Manager::Add("Popup2", std::string("second"), [&] { ++shownCallbacks; });
    EXPECT_TRUE(Manager::IsActiveShield());
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(Manager::stackCount(), 3);
    EXPECT_EQ(Manager::TopController(), Screen("Popup2"));
    // Both screens are activated before either is shown, so the first two entries are the two
    // OnActive calls in request order.
    EXPECT_EQ(trace[0], "Popup.OnActive(first)");
    EXPECT_EQ(trace[1], "Popup2.OnActive(second)");
    // The sorting order equals the position in the stack: 0 for the main screen, then 1 and 2.
    EXPECT_EQ(Screen("Main")->Canvas()->sortingOrder, 0);
    EXPECT_EQ(Screen("Popup")->Canvas()->sortingOrder, 1);
    EXPECT_EQ(Screen("Popup2")->Canvas()->sortingOrder, 2);
    EXPECT_EQ(shownCallbacks, 1);
    EXPECT_EQ(callbackOrder, (Trace{"first shown"}));

    trace.clear();
    Manager::Close();
    ASSERT_TRUE(StepUntilSettled());
    // Focus goes to the screen directly below; Main, two levels down, hears nothing yet.
    EXPECT_EQ(trace, (Trace{"Popup2.OnHidden", "Popup.OnReFocus"}));
    EXPECT_EQ(Manager::TopController(), Screen("Popup"));
    Step();  // the unload is carried out in the next scene step
    EXPECT_EQ(Screen("Popup2"), nullptr);

    trace.clear();
    Manager::Close();
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(trace, (Trace{"Popup.OnHidden", "Main.OnReFocus"}));
    EXPECT_EQ(callbackOrder, (Trace{"first shown", "first hidden"}));
    EXPECT_EQ(Manager::stackCount(), 1);
}

TEST_F(ManagerTest, StackedScreenIsShownBehindTheInputShieldAndGetsABackdrop) {
    LoadAndSettle("Main");
    // An alpha other than the default 0.45, so that finding 0.7 on the backdrop proves the setting
    // was used.
    Manager::SetShieldColor({0, 0, 0, 0.7f});
    bool shieldInCallback = false;
    // Two shields are involved: this one is the manager's, which blocks input during transitions,
    // while the popup's own m_Shield is the backdrop that stays with it.
    Manager::Add("Popup", {}, [&] { shieldInCallback = Manager::IsActiveShield(); });
    ASSERT_TRUE(StepUntilSettled());
    const auto* popup = Screen("Popup");
    // OnShown and the callback come while the input shield is still up; it is lifted after.
    EXPECT_TRUE(popup->shieldAtShown);
    EXPECT_TRUE(shieldInCallback);
    EXPECT_FALSE(Manager::IsActiveShield());

    ASSERT_TRUE(popup->m_Shield);
    // The backdrop has to be the canvas's first child, ahead of the screen's own content in
    // sibling order.
    const engine::Transform& first = *popup->Canvas()->transform().GetChild(0);
    EXPECT_EQ(&first.gameObject(), popup->m_Shield.get());
    EXPECT_EQ(first.gameObject().name(), "Shield");
    EXPECT_EQ(first.gameObject().GetComponent<ui::Image>()->color, (render::Color{0, 0, 0, 0.7f}));
    const auto& rect = static_cast<const ui::RectTransform&>(first);
    // The edges reach 2 units outward on all four sides.
    EXPECT_EQ(rect.offsetMin(), (engine::Vec2{-2, -2}));
    EXPECT_EQ(rect.offsetMax(), (engine::Vec2{2, 2}));
    // The bottom screen never gets one.
    EXPECT_FALSE(Screen("Main")->m_Shield);
}

TEST_F(ManagerTest, CloseAskedForFromTheShownCallbackIsNotLost) {
    LoadAndSettle("Main");
    // The shown callback runs while the transition's shield is still up. The Close has to be kept
    // and carried out once the popup has finished opening.
    Manager::Add("Popup", {}, [] { Manager::Close(); });
    ASSERT_TRUE(StepUntilSettled());
    // More frames, in case the kept Close starts only after the opening has settled.
    Step(10);
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(trace.back(), "Main.OnReFocus");
}

TEST_F(ManagerTest, CanvasWithItsOwnCameraKeepsItsSortingOrder) {
    LoadAndSettle("Main");
    engine.scenes().Register("OwnCamera", [this](engine::World& w) {
        engine::GameObject& root = w.CreateObject<ui::RectTransform>("OwnCamera");
        auto& canvas = root.AddComponent<ui::Canvas>();
        // Far from the 1 that this screen's place in the stack would give, so an overwritten order
        // would be noticed.
        canvas.sortingOrder = 40;
        canvas.worldCamera = &w.CreateObject("Cam").AddComponent<render::Camera>();
        auto& controller = root.AddComponent<view_testing::TraceController>();
        controller.name = "OwnCamera";
        controller.trace = &trace;
    });
    Manager::Add("OwnCamera");
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(Screen("OwnCamera")->Canvas()->sortingOrder, 40);
    EXPECT_NE(Screen("OwnCamera")->Canvas()->worldCamera.get(), Manager::Object()->UICamera());
    EXPECT_EQ(Screen("Main")->Canvas()->worldCamera.get(), Manager::Object()->UICamera());
}

TEST_F(ManagerTest, FullScreenPopupSwitchesTheScreenBelowOffWhileShown) {
    RegisterScreen("Cover", {.fullScreen = true, .timed = true});
    LoadAndSettle("Main");
    engine::GameObject& main = Screen("Main")->gameObject();
    Manager::Add("Cover");
    // Six frames fall inside the timed show animation, when the cover does not yet hide what lies
    // below.
    for (int i = 0; i < 6; ++i) Step();
    EXPECT_TRUE(main.activeSelf()) << "still visible while the cover slides in";
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_FALSE(main.activeSelf());

    Manager::Close();
    // Checked without a frame in between: the screen below must be there before the cover starts
    // to move away.
    EXPECT_TRUE(main.activeSelf()) << "back as soon as Close starts";
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_TRUE(main.activeSelf());
    EXPECT_EQ(trace.back(), "Main.OnReFocus");
}

TEST_F(ManagerTest, PopupWithoutFullScreenLeavesTheScreenBelowOn) {
    LoadAndSettle("Main");
    Manager::Add("Popup");
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_TRUE(Screen("Main")->gameObject().activeSelf());
}

// The back key reaches the top screen only outside transitions and the loading screen.
struct BackKeyCase {
    const char* name;
    int framesAfterAdd;  // -1: after the popup is shown
    bool loadingShown;
    bool reachesPopup;
};

class BackKeyTest : public ManagerTest, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, ReachesTheTopScreenOnlyWhenNothingRuns) {
    const BackKeyCase& c = GetParam();
    RegisterScreen("Loading");
    RegisterScreen("Slow", {.timed = true});
    Manager::SetLoadingSceneName("Loading");
    LoadAndSettle("Main");
    Manager::Add("Slow");
    if (c.framesAfterAdd < 0)
        ASSERT_TRUE(StepUntilSettled());
    else
        Step(c.framesAfterAdd);
    if (c.loadingShown) Manager::LoadingAnimation(true);
    // Cleared just before the key press, so that the first entry afterwards can only stem from the
    // press.
    trace.clear();
    PressBack();
    const bool reached = !trace.empty() && trace.front() == "Slow.OnKeyBack";
    EXPECT_EQ(reached, c.reachesPopup) << testing::PrintToString(trace);
    // A key the popup may not receive must not fall through to the screen below it either.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Main.OnKeyBack"), 0);
    if (c.reachesPopup) {
        // The default closes the screen.
        ASSERT_TRUE(StepUntilSettled());
        EXPECT_EQ(Manager::TopController(), Screen("Main"));
    }
}

// Two frames after the Add the animation has not begun and after eight it is running; -1 waits
// until the popup is shown, with and without the loading screen over it.
INSTANTIATE_TEST_SUITE_P(Moments, BackKeyTest,
                         testing::Values(BackKeyCase{"BeforeTheAnimationStarts", 2, false, false},
                                         BackKeyCase{"DuringTheShowAnimation", 8, false, false},
                                         BackKeyCase{"AfterTheShowAnimation", -1, false, true},
                                         BackKeyCase{"WhileTheLoadingScreenShows", -1, true,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, BackKeyDuringTheHideAnimationIsIgnored) {
    RegisterScreen("Slow", {.timed = true});
    LoadAndSettle("Main");
    Manager::Add("Slow");
    ASSERT_TRUE(StepUntilSettled());
    Manager::Close();
    // Six frames into the timed hide animation, with the popup still on screen.
    Step(6);
    trace.clear();
    PressBack();
    EXPECT_TRUE(trace.empty()) << testing::PrintToString(trace);
}

TEST_F(ManagerTest, LoadFromAPopupHidesOnlyTheMainScreen) {
    LoadAndSettle("Main");
    Manager::Add("Popup");
    ASSERT_TRUE(StepUntilSettled());
    trace.clear();
    Manager::Load("Other", std::string("from popup"));
    ASSERT_TRUE(StepUntilSettled());
    // The popup goes together with the main screen but gets no OnHidden of its own, so code in a
    // popup cannot count on that call when a Load removes it.
    EXPECT_EQ(trace, (Trace{"Main.OnHidden", "Other.OnActive(from popup)", "Other.OnShown"}));
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Manager::TopController(), Screen("Other"));
    EXPECT_EQ(Screen("Popup"), nullptr);
}

TEST_F(ManagerTest, LoadingScreenLoadsOnceSurvivesLoadsAndShowsOnRequest) {
    RegisterScreen("Loading");
    Manager::LoadingAnimation(true);  // before it has arrived: nothing, not even the flag
    EXPECT_FALSE(Manager::IsActiveShield());
    Manager::SetLoadingSceneName("Loading");
    // One frame brings the loading scene in; it stays switched off and raises no shield until it
    // is asked for.
    Step();
    auto* loading = Screen("Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->gameObject().activeSelf());
    EXPECT_FALSE(Manager::IsActiveShield());
    EXPECT_EQ(loading->Canvas()->sortingOrder, Manager::LOADING_SORTING_ORDER);

    LoadAndSettle("Main");
    LoadAndSettle("Other");
    EXPECT_EQ(Screen("Loading"), loading);
    // The two are Loading and Other. Passing true counts inactive objects too, which is needed
    // because the loading screen is switched off here.
    EXPECT_EQ(world.FindObjectsOfType<view_testing::TraceController>(true).size(), 2u);
    EXPECT_EQ(Manager::stackCount(), 1) << "never on the stack";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Loading.OnActive(null)"), 0);

    Manager::LoadingAnimation(true);
    EXPECT_TRUE(loading->gameObject().activeSelf());
    EXPECT_TRUE(Manager::IsActiveShield());
    Manager::LoadingAnimation(false);
    EXPECT_FALSE(Manager::IsActiveShield());
}

TEST_F(ManagerTest, MainScreenCameraTurnsTheBackgroundCameraOffUntilItGoes) {
    RegisterScreen("WithCamera", {.camera = true});
    LoadAndSettle("Main");
    // The reference may be kept across the loads below, as the manager's object lives in the scene
    // that is not destroyed on load.
    engine::GameObject& bg = Manager::Object()->m_BgCamera->gameObject();
    EXPECT_TRUE(bg.activeSelf());
    LoadAndSettle("WithCamera");
    EXPECT_FALSE(bg.activeSelf());
    ASSERT_TRUE(Screen("WithCamera")->Camera());
    EXPECT_NE(Screen("WithCamera")->Camera()->GetComponent<CameraDestroyer>(), nullptr);
    // Replacing the screen takes its camera away, and that brings the background camera back.
    LoadAndSettle("Main");
    EXPECT_TRUE(bg.activeSelf());
}

TEST_F(ManagerTest, SceneWithoutControllerPushesAnEmptyEntryThatCloseRemoves) {
    RegisterScreen("Bare", {.controller = false});
    LoadAndSettle("Main");
    Manager::Add("Bare", std::string("kept"));
    Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "has no Controller"));
    // The scene still takes a place in the stack, so the count is 2 while the top controller is
    // null. Code that reads TopController has to allow for that.
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(Manager::TopController(), nullptr);
    Manager::Close();
    // With no controller there is no hide animation to wait for: the entry leaves the stack within
    // Close, and the scene itself is unloaded in the next frame.
    EXPECT_EQ(Manager::stackCount(), 1);
    Step();
    EXPECT_FALSE(engine.scenes().GetSceneByName("Bare"));
    // Its request went with it: the next screen opens with its own argument.
    trace.clear();
    Manager::Add("Popup", std::string("own"));
    ASSERT_TRUE(StepUntilSettled());
    EXPECT_EQ(trace.front(), "Popup.OnActive(own)");
}

TEST_F(ManagerTest, CloseOnAnEmptyStackAndOnTheOnlyScreen) {
    Manager::Close();
    EXPECT_EQ(Manager::stackCount(), 0);
    EXPECT_EQ(State(), State::SHIELD_OFF);

    LoadAndSettle("Main");
    trace.clear();
    Manager::Close();
    ASSERT_TRUE(StepUntilSettled());
    Step();
    // No OnReFocus follows, because nothing is left below to receive it.
    EXPECT_EQ(trace, (Trace{"Main.OnHidden"}));
    EXPECT_EQ(Manager::stackCount(), 0);
    EXPECT_EQ(Manager::TopController(), nullptr);
    EXPECT_EQ(Screen("Main"), nullptr);
}

TEST_F(ManagerTest, UnregisteredScenesAreRefusedWithoutLockingTheScreens) {
    LoadAndSettle("Main");
    Manager::Load("Nowhere");
    Manager::Add("Nowhere");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Scene 'Nowhere' is not registered"));
    // A refused request leaves the state and the shield as they were; a shield left up would block
    // later requests and input.
    EXPECT_EQ(State(), State::SHIELD_OFF);
    EXPECT_FALSE(Manager::IsActiveShield());
    trace.clear();
    Manager::Add("Popup", std::string("p"));
    ASSERT_TRUE(StepUntilSettled());
    // The popup gets its own argument, so the two refused requests left nothing in the queue ahead
    // of it.
    EXPECT_EQ(trace.front(), "Popup.OnActive(p)");
}

TEST_F(ManagerTest, StartUpFixesTheFrameRateAndGivesExistingCanvasesTheInterfaceCamera) {
    engine.SetTargetFrameRate(30);
    auto& early = world.CreateObject<ui::RectTransform>("Early").AddComponent<ui::Canvas>();
    auto& own = world.CreateObject<ui::RectTransform>("Own").AddComponent<ui::Canvas>();
    // This marker keeps the manager's camera off a canvas, so own stays without one while early is
    // given it.
    own.gameObject().AddComponent<DontChangeCanvasCamera>();
    Manager::Start();
    ManagerObject* object = Manager::Object();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(engine.targetFrameRate(), 60);
    EXPECT_EQ(object->gameObject().name(), "ManagerObject");
    EXPECT_EQ(object->gameObject().scene(), engine::DONT_DESTROY_ON_LOAD_SCENE);
    EXPECT_NE(world.Find("EventSystem"), nullptr);
    Step(3);
    EXPECT_EQ(early.worldCamera.get(), object->UICamera());
    EXPECT_EQ(own.worldCamera.get(), nullptr);
    EXPECT_EQ(object->m_Canvas->worldCamera.get(), object->UICamera());
    EXPECT_EQ(Manager::ShieldColor(), (render::Color{0, 0, 0, 0.45f}));
    EXPECT_FLOAT_EQ(Manager::SceneFadeDuration(), 0.15f);
    EXPECT_FLOAT_EQ(Manager::SceneAnimationDuration(), 0.283f);
}

TEST_F(ManagerTest, DragThresholdGrowsWithScreenDensityAbove160Dpi) {
    // The threshold is 10 * dpi / 160, not below 10 and with the fraction dropped: 400 dpi gives
    // 25, and 440 dpi gives 27.5, hence 27. At 96 dpi the result would be 6, so the floor of 10
    // applies.
    const std::pair<float, float> cases[] = {{96, 10}, {160, 10}, {320, 20}, {400, 25}, {440, 27}};
    for (const auto& [dpi, expected] : cases) {
        device::Screen::SetDpi(dpi);
        Manager::Start();
        Step(3);
        auto* dispatcher = ui::UiInputDispatcher::Current();
        ASSERT_NE(dispatcher, nullptr);
        EXPECT_FLOAT_EQ(dispatcher->dragThreshold, expected) << dpi << " dpi";
        // A fresh manager (and dispatcher) for the next density.
        world.DestroyAll();
    }
}

}  // namespace
