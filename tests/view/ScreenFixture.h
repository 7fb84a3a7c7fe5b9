#pragma once
// Screens on the headless backend with the manual clock: scenes made of one traced controller,
// its canvas and an animation, and helpers to step until the manager is settled.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Canvas.h"
#include "support/EngineFixture.h"
#include "view/Controller.h"
#include "view/Manager.h"
#include "view/ManagerObject.h"
#include "view/SceneAnimation.h"
#include "view/ViewTemplates.h"

namespace view_testing {

using Trace = std::vector<std::string>;

inline std::string ArgText(const std::any& data) {
    if (!data.has_value()) return "null";
    if (const auto* s = std::any_cast<std::string>(&data)) return *s;
    return "?";
}

class TraceController : public Controller {
public:
    std::string name;
    Trace* trace = nullptr;
    // What the shield said when OnShown came.
    bool shieldAtShown = false;
    std::function<void()> onKeyBack;  // empty: the default (close)
    std::function<void()> onActive;   // run after the call is recorded

    std::string SceneName() const override { return name; }
    void OnActive(const std::any& data) override {
        Record("OnActive(" + ArgText(data) + ")");
        if (onActive) onActive();
    }
    void OnShown() override {
        shieldAtShown = Manager::IsActiveShield();
        Record("OnShown");
    }
    void OnHidden() override { Record("OnHidden"); }
    void OnReFocus() override { Record("OnReFocus"); }
    void OnKeyBack() override {
        Record("OnKeyBack");
        if (onKeyBack)
            onKeyBack();
        else
            Controller::OnKeyBack();
    }
    void Record(const std::string& call) {
        if (trace) trace->push_back(name + "." + call);
    }
};

// A show or hide that takes the framework's animation duration, as a real transition does.
class TimedAnimation : public SceneAnimation {
public:
    bool running() const { return isPlaying(); }

    void Show() override { Run(true); }
    void Hide() override { Run(false); }
    void OnEndAnimation() override {
        if (m_showing)
            OnShown();
        else
            OnHidden();
    }

private:
    void Run(bool showing) {
        m_showing = showing;
        m_AnimationDuration = Manager::SceneAnimationDuration();
        Play();
    }
    bool m_showing = false;
};

struct ScreenOptions {
    bool fullScreen = false;
    bool camera = false;
    bool timed = false;  // TimedAnimation instead of the instant base
    bool controller = true;
};

class ScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        device::Screen::SetSize(1080, 1920);
        engine.SetBackend(&backend);
        RegisterViewTemplates(engine);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine.SetBackend(nullptr);
    }

    void RegisterScreen(const std::string& name, ScreenOptions options = {}) {
        engine.scenes().Register(name, [this, name, options](engine::World& w) {
            engine::GameObject& root = w.CreateObject<ui::RectTransform>(name);
            root.AddComponent<ui::Canvas>();
            if (!options.controller) return;
            auto& controller = root.AddComponent<TraceController>();
            controller.name = name;
            controller.trace = &trace;
            controller.FullScreen = options.fullScreen;
            if (onBuild) onBuild(controller);
            SceneAnimation& animation = options.timed ? root.AddComponent<TimedAnimation>()
                                                      : root.AddComponent<SceneAnimation>();
            animation.m_Controller = &controller;
            controller.Animation = &animation;
            if (options.camera) {
                engine::GameObject& cam = w.CreateObject(name + "Camera");
                controller.m_Camera = &cam.AddComponent<render::Camera>();
            }
        });
    }

    TraceController* Screen(const std::string& name) {
        for (auto* c : world.FindObjectsOfType<TraceController>(true))
            if (c->name == name && !c->isDestroyed()) return c;
        return nullptr;
    }

    ManagerObject::State State() {
        const ManagerObject* object = Manager::Object();
        return object ? object->GetState() : ManagerObject::State::SHIELD_OFF;
    }

    // Frames until no transition runs (shield down, nothing loading), at most `limit`.
    bool StepUntilSettled(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            Step();
            if (State() == ManagerObject::State::SHIELD_OFF && !Manager::IsActiveShield())
                return true;
        }
        return false;
    }

    // Opens `name` as the main screen and waits until it is shown.
    void LoadAndSettle(const std::string& name, std::any data = {}) {
        Manager::Load(name, std::move(data));
        ASSERT_TRUE(StepUntilSettled()) << "load of " << name << " did not settle";
    }

    void PressBack() {
        input::Keyboard::QueuePress(input::KeyCode::Escape);
        Step();
    }

    backends::HeadlessBackend backend;
    Trace trace;
    // Runs on every traced controller as its scene is built.
    std::function<void(TraceController&)> onBuild;
};

}  // namespace view_testing
