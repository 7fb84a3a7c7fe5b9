#pragma once
// An engine on the headless backend with the UI dispatcher, a manual clock and a 540 x 960
// screen; fingers are fed through the engine's input and frames stepped by hand.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiInputDispatcher.h"

namespace testing_support {

class UiFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    UiFixture() {
        engine::Log::SetEchoToStderr(false);
        device::Screen::SetSize(WIDTH, HEIGHT);
        engine::EngineConfig config;
        config.clock = &clock;
        m_engine = std::make_unique<engine::Engine>(config);
        m_engine->SetBackend(&backend);
        dispatcher = std::make_unique<ui::UiInputDispatcher>(*m_engine);
    }
    // The world goes first, while the test's own members that handlers point at still live.
    void TearDown() override {
        dispatcher.reset();
        m_engine->SetBackend(nullptr);
        m_engine.reset();
    }

    engine::Engine& engine() { return *m_engine; }
    engine::World& world() { return m_engine->world(); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_engine->Frame();
    }
    // A canvas without scaling, so canvas units are screen pixels.
    ui::Canvas& UnscaledCanvas(int sortingOrder = 0) {
        ui::Canvas& canvas = ui::CreateCanvas(world(), "Canvas", sortingOrder);
        canvas.GetComponent<ui::CanvasScaler>()->SetEnabled(false);
        return canvas;
    }
    // Screen point of an element's local point (its centre by default).
    engine::Vec2 ScreenOf(const engine::Component& c, engine::Vec2 fraction = {0.5f, 0.5f}) {
        const auto& rt = static_cast<const ui::RectTransform&>(c.transform());
        const render::Rect r = rt.rect();
        return ui::Canvas::RootCanvasOf(c.gameObject())
            ->LocalToScreen(rt, {r.x + r.width * fraction.x, r.y + r.height * fraction.y});
    }
    void Press(engine::Vec2 p, int finger = 0) {
        m_engine->input().SetFinger(finger, p);
        Frames();
    }
    void MoveTo(engine::Vec2 p, int finger = 0) { Press(p, finger); }
    void Release(int finger = 0) {
        m_engine->input().ReleaseFinger(finger);
        Frames();
    }
    // Down, a straight drag in `steps` frames, up.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release();
    }
    void Click(engine::Vec2 p) {
        Press(p);
        Release();
    }

    engine::ManualClock clock;
    backends::HeadlessBackend backend;
    std::unique_ptr<ui::UiInputDispatcher> dispatcher;

private:
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace testing_support
