// What one frame of the game screen costs while a finger draws: the real "GameDraw" scene on
// the headless backend with the shipped stages, a simulated finger tracing the stage's solution
// over and over (the stage is kept from being won, so every stroke is judged while playing).
// Each frame is timed on its own; the counters give the median and the 99th percentile, with
// and without the off-screen software rendering.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "analytics/FirebaseManager.h"
#include "app/GameScenes.h"
#include "app/SolutionStroke.h"
#include "data/GameSceneData.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/OffscreenRenderer.h"
#include "platform/backends/sdl/SdlServices.h"
#include "platform/device/Screen.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiInputDispatcher.h"
#include "screens/GameDrawController.h"
#include "view/Manager.h"

namespace {

class GameScreenRun {
public:
    GameScreenRun(int stage, bool render, int width, int height) {
        engine::Log::SetEchoToStderr(false);
        m_data = std::filesystem::temp_directory_path() /
                 ("quillora-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
        engine::Application::SetPersistentDataPath(m_data);
        device::Screen::SetSize(width, height);
        engine::EngineConfig config;
        config.clock = &m_clock;
        config.targetFrameRate = 0;
        m_engine = std::make_unique<engine::Engine>(config);
        if (render) {
            m_offscreen = std::make_unique<backends::OffscreenRenderer>(width, height);
            m_backend.SetRenderer(&m_offscreen->renderer());
        }
        m_engine->SetBackend(&m_backend);
        m_ui = std::make_unique<ui::UiInputDispatcher>(*m_engine);
        app::RegisterGameScenes(*m_engine);
        m_engine->world().CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
        FramesUntil([] { return FirebaseManager::firebaseReady.has_value(); });
        Manager::Load(GameDrawController::GAMEDRAW_SCENE_NAME, GameSceneData(stage));
        FramesUntil([this] {
            GameDrawController* s = GameDrawController::instance.get();
            return s && s->isShown() && !Manager::IsActiveShield() && s->levelPicture &&
                   s->levelPicture->afterSprite;
        });
        screen = GameDrawController::instance.get();
        if (screen && screen->currentPictureData) {
            // Out of reach: the stage stays in play however well the finger draws.
            screen->currentPictureData->score_required = 2;
            stroke = app::SolutionStroke(*screen);
        }
    }
    ~GameScreenRun() {
        m_engine->Shutdown();
        m_ui.reset();
        m_engine->SetBackend(nullptr);
        m_engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_data, ec);
        engine::Log::SetEchoToStderr(true);
    }

    // The next frame of the endless drawing: the stroke, the lift, a frame for the judge.
    void Frame() {
        input::TouchInput& input = m_engine->input();
        const std::size_t cycle = stroke.size() + 2;
        const std::size_t at = m_frame++ % cycle;
        if (at < stroke.size())
            input.SetFinger(0, stroke[at]);
        else if (at == stroke.size())
            input.ReleaseFinger(0);
        m_clock.Advance(engine::NANOS_PER_SECOND / 60);
        m_engine->Frame();
    }

    GameDrawController* screen = nullptr;
    std::vector<engine::Vec2> stroke;

private:
    void FramesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            m_clock.Advance(engine::NANOS_PER_SECOND / 60);
            m_engine->Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    std::filesystem::path m_data;
    engine::ManualClock m_clock;
    backends::SdlServices m_decoders;
    backends::HeadlessBackend m_backend;
    std::unique_ptr<backends::OffscreenRenderer> m_offscreen;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<ui::UiInputDispatcher> m_ui;
    std::size_t m_frame = 0;
};

void BM_GameDrawFrameWhileDrawing(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const bool render = state.range(1) != 0;
    const int width = state.range(2) > 0 ? static_cast<int>(state.range(2)) : 540;
    GameScreenRun run(stage, render, width, width * 16 / 9);
    if (!run.screen || run.stroke.empty()) {
        state.SkipWithError("the game screen did not open on the stage");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.Frame();
        const auto end = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&frames](double q) {
        return frames[std::min(frames.size() - 1, static_cast<std::size_t>(q * frames.size()))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["strokes"] = static_cast<double>(run.screen->countTryNumber);
    state.SetLabel(run.screen->pictureName() + (render ? ", rendered" : ", logic only"));
}
// Stage 1 (a short dot path), 490 (a long one), 20 (a gesture picture); logic only, rendered;
// at the default 540 x 960 and at a full-HD phone's 1080 x 1920.
BENCHMARK(BM_GameDrawFrameWhileDrawing)
    ->ArgNames({"stage", "rendered", "width"})
    ->ArgsProduct({{1, 490, 20}, {0, 1}, {540}})
    ->Iterations(3000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameDrawFrameWhileDrawing)
    ->ArgNames({"stage", "rendered", "width"})
    ->ArgsProduct({{1, 20}, {1}, {1080}})
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
