#pragma once
// The menu screens (popups, the stage selection, the start-up screen) on the game's headless
// engine: a plain screen to stack popups on, the links the game opens recorded instead of
// opened, and helpers to wait for a screen and press its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "view/Controller.h"
#include "view/SceneAnimation.h"

namespace screens_test {

// Records the links the game asks the device to open.
class RecordingDevice : public device::DevicePlatform {
public:
    std::vector<std::string> opened;
    void Vibrate(int) override {}
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::string PreferredLocale() override { return "en"; }
};

// The screen popups are stacked on in these tests.
class BelowController : public Controller {
public:
    static constexpr const char* NAME = "Below";
    std::string SceneName() const override { return NAME; }
};

class MenuScreenTest : public GameScreenTest {
protected:
    MenuScreenTest() { device::SetDevicePlatform(&device); }
    ~MenuScreenTest() override {
        StopEngine();
        device::SetDevicePlatform(nullptr);
    }

    // The game with a plain main screen shown.
    void OpenBelow() {
        StartGame();
        engineRun->scenes().Register(BelowController::NAME, [](engine::World& world) {
            ui::Canvas& canvas = ui::CreateCanvas(world, BelowController::NAME);
            auto& controller = canvas.gameObject().AddComponent<BelowController>();
            controller.m_Canvas = &canvas;
            auto& animation = canvas.gameObject().AddComponent<SceneAnimation>();
            animation.m_Controller = &controller;
            controller.Animation = &animation;
        });
        Manager::Load(BelowController::NAME);
        ASSERT_TRUE(StepUntilTop(BelowController::NAME));
    }

    // Frames until `scene` is the top screen and no transition runs.
    bool StepUntilTop(const std::string& scene) {
        return StepUntil([scene] {
            const Controller* top = Manager::TopController();
            return top && top->SceneName() == scene && !Manager::IsActiveShield();
        });
    }
    template <class T>
    T* Top() {
        return dynamic_cast<T*>(Manager::TopController());
    }
    template <class T>
    T& Add(const std::string& scene, std::any data = {}) {
        Manager::Add(scene, std::move(data));
        EXPECT_TRUE(StepUntilTop(scene)) << scene << " did not open";
        T* top = Top<T>();
        if (!top) throw std::runtime_error(scene + " is not on top");
        return *top;
    }

    // The object at `path` below a screen's root ("Card/OkButton").
    static engine::GameObject* Find(const Controller& screen, const std::string& path) {
        engine::Transform* found = screen.transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    static ui::Button* ButtonAt(const Controller& screen, const std::string& path) {
        engine::GameObject* object = Find(screen, path);
        return object ? object->GetComponent<ui::Button>() : nullptr;
    }
    static std::string TextAt(const Controller& screen, const std::string& path) {
        engine::GameObject* object = Find(screen, path);
        const ui::Text* text = object ? object->GetComponentInChildren<ui::Text>(true) : nullptr;
        return text ? text->text : "<no label>";
    }
    // As a tap on it does.
    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name();
        button->onClick.Raise();
    }
    void PressBack() {
        input::Keyboard::QueuePress(input::KeyCode::Escape);
        Step();
    }

    RecordingDevice device;
};

}  // namespace screens_test
