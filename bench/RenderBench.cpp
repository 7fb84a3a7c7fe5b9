// One frame of drawing on the software renderer at the portrait window size: 200 sprites
// (64 x 64 texels, about 61 px on screen), 10 text labels and a 500-point line, as the
// off-screen (headless) backend draws it, whole engine frame included.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/OffscreenRenderer.h"
#include "platform/backends/sdl/SdlServices.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// Sprites drift (or spin), so every frame really moves them.
class Drift : public engine::Component {
public:
    // BuildScene starts it at the sprite's index, so the sprites do not move in step.
    float phase = 0;
    bool spin = false;

protected:
    void Update() override {
        // Motion depends on the number of frames, not on the clock. A spinning sprite's angle
        // grows by 0.05 * 20 = 1 per frame; a drifting one swings back and forth over about 0.4
        // units, repeating after roughly 126 frames.
        phase += 0.05f;
        auto& t = transform();
        if (spin)
            t.SetLocalEulerAngles({0, 0, phase * 20});
        else
            t.SetLocalPosition(t.localPosition() + engine::Vec3{0.01f * std::sin(phase), 0, 0});
    }
};

std::shared_ptr<render::Sprite> MakeSprite() {
    auto texture = std::make_shared<render::Texture>();
    texture->width = texture->height = 64;
    texture->rgba.resize(64 * 64 * 4);
    for (int i = 0; i < 64 * 64; ++i) {
        const int x = i % 64, y = i / 64;
        // A disc of radius 30 around (32, 32), rim excluded: texel (32, 3) gives 841 < 900 and is
        // opaque, (32, 2) gives 900 and is transparent. The sprite therefore has both kinds of
        // texel.
        const bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
        // The largest coordinate is 63, and 63 * 4 = 252 still fits a byte.
        texture->rgba[i * 4 + 0] = static_cast<std::uint8_t>(x * 4);
        texture->rgba[i * 4 + 1] = static_cast<std::uint8_t>(y * 4);
        texture->rgba[i * 4 + 2] = 160;
        texture->rgba[i * 4 + 3] = inside ? 255 : 0;
    }
    return std::make_shared<render::Sprite>(
        render::Sprite{"dot", texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 100});
}

// Fills the world with the whole scene. labelChangesPerFrame works as a switch: a positive value,
// whatever its size, adds one ticker that rewrites the first label.
void BuildScene(engine::World& world, int labelChangesPerFrame, bool spin) {
    auto& cameraObject = world.CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<render::Camera>();

    // One sprite, and so one texture, is shared by all 200 renderers.
    auto sprite = MakeSprite();
    for (int i = 0; i < 200; ++i) {
        auto& object = world.CreateObject("Sprite");
        // The remainders scatter the sprites over x from -2.7 to 2.7 and y from -4.8 to 4.8, the
        // same way on every run. For i = 15, 5.55 wraps to 0.15 and x is -2.55, while 9.15 does
        // not wrap and y is 4.35.
        object.transform().SetPosition(
            {std::fmod(i * 0.37f, 5.4f) - 2.7f, std::fmod(i * 0.61f, 9.6f) - 4.8f, 0});
        auto& sr = object.AddComponent<render::SpriteRenderer>();
        sr.sprite = sprite;
        // Cycles through 0, 1 and 2, so sprites created one after another land in different
        // sorting orders.
        sr.sortingOrder = i % 3;
        auto& drift = object.AddComponent<Drift>();
        drift.phase = static_cast<float>(i);
        drift.spin = spin;
    }

    auto& line = world.CreateObject("Line").AddComponent<render::LineRenderer>();
    std::vector<engine::Vec3> points;
    for (int i = 0; i < 500; ++i) {
        // Runs from 0 to exactly 1 (499/499), which takes x from -2.5 to 2.5 while the sine goes
        // through nearly two full waves.
        const float t = static_cast<float>(i) / 499;
        points.push_back({-2.5f + 5 * t, 3 * std::sin(t * 12), 0});
    }
    line.SetPositions(points);
    line.SetWidth(0.1f);
    // Higher than the sprites' 0 to 2, so the line sorts after them.
    line.sortingOrder = 5;

    ui::Canvas& canvas = ui::CreateCanvas(world, "Canvas");
    std::vector<ui::Text*> labels;
    for (int i = 0; i < 10; ++i) {
        ui::Text& label =
            ui::CreateText(*canvas.rectTransform(), "Label",
                           "Label " + std::to_string(i) + ": Draw the missing part", 28, {560, 40});
        // The labels run from 400 down to -320 in steps of 80, and with boxes 40 high they do not
        // overlap.
        ui::RectOf(label.gameObject()).SetAnchoredPosition({0, 400 - 80.0f * i});
        labels.push_back(&label);
    }
    if (labelChangesPerFrame > 0) {
        // A score or a timer: one label's text changes every frame.
        struct Ticker : engine::Component {
            ui::Text* label = nullptr;
            int n = 0;
            // The counter rises on each call, so the text differs from the previous frame's and
            // cannot be reused.
            void Update() override { label->text = "Time " + std::to_string(++n); }
        };
        world.CreateObject("Ticker").AddComponent<Ticker>().label = labels[0];
    }
}

// The renderer, backend and clock are declared before the engine that uses them, so they are
// destroyed after it.
void RunFrames(benchmark::State& state, int labelChangesPerFrame, bool spin = false) {
    engine::Log::SetEchoToStderr(false);
    backends::SdlServices services;
    device::Screen::SetSize(WIDTH, HEIGHT);
    backends::OffscreenRenderer offscreen(WIDTH, HEIGHT);
    backends::HeadlessBackend backend;
    backend.SetRenderer(&offscreen.renderer());
    engine::ManualClock clock;
    engine::EngineConfig config;
    config.clock = &clock;
    config.targetFrameRate = 0;
    engine::Engine engine(config);
    engine.SetBackend(&backend);
    BuildScene(engine.world(), labelChangesPerFrame, spin);
    for (int i = 0; i < 3; ++i) engine.Frame();  // starts, first uploads and glyphs
    for (auto _ : state) {
        engine.Frame();
        // Advanced after the frame, so the first timed frame still sees the warm-up's clock time.
        clock.AdvanceSeconds(1.0 / 60);
    }
    // Detached while both objects are alive, before the engine is torn down at the end of the
    // scope.
    engine.SetBackend(nullptr);
    engine::Log::SetEchoToStderr(true);
}

void BM_SoftwareFrame_200Sprites10Labels500PointLine(benchmark::State& state) {
    RunFrames(state, 0);
}
BENCHMARK(BM_SoftwareFrame_200Sprites10Labels500PointLine)->Unit(benchmark::kMillisecond);

// The same scene as the plain run apart from the ticker, so the difference between the two is the
// cost of one changed text.
void BM_SoftwareFrame_WithOneLabelChangingEachFrame(benchmark::State& state) {
    RunFrames(state, 1);
}
BENCHMARK(BM_SoftwareFrame_WithOneLabelChangingEachFrame)->Unit(benchmark::kMillisecond);

// Turned sprites cannot be blitted row by row and go through the triangle filler.
void BM_SoftwareFrame_WithSpinningSprites(benchmark::State& state) {
    RunFrames(state, 0, true);
}
BENCHMARK(BM_SoftwareFrame_WithSpinningSprites)->Unit(benchmark::kMillisecond);

}  // namespace
