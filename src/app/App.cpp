#include "app/App.h"

#include <csignal>

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/OffscreenRenderer.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/SdlDevice.h"
#include "platform/backends/sdl/SdlServices.h"
#include "platform/device/Reachability.h"
#include "platform/device/Screen.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiInputDispatcher.h"

namespace app {
namespace {

backends::HeadlessBackend* g_headless = nullptr;

extern "C" void OnStopSignal(int) {
    if (g_headless) g_headless->RequestStop();
}

}  // namespace

int Run(int argc, const char* const* argv) {
    int exitCode = 0;
    auto options = ParseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;

    if (options->dataDir) engine::Application::SetPersistentDataPath(*options->dataDir);
    const auto dataPath = engine::Application::PersistentDataPath();

    // Images and fonts first: they outlive the engine, whose asset workers decode with them.
    backends::SdlServices sdlServices;
    backends::SdlAudio sdlAudio(!options->headless);
    backends::SdlDevice sdlDevice;
    device::SetForcedOffline(options->offline);
    if (options->offline) engine::Log::Info("Offline: the network counts as unreachable");

    engine::ManualClock manualClock;
    engine::EngineConfig config;
    config.preferencesFile = dataPath / "prefs.json";
    if (options->manualClock) config.clock = &manualClock;
    engine::Engine engine(config);

    std::unique_ptr<backends::SdlBackend> window;
    if (!options->headless) {
        backends::SdlWindowOptions windowOptions;
        windowOptions.width = options->windowWidth;
        windowOptions.height = options->windowHeight;
        windowOptions.softwareRenderer = options->softwareRenderer;
        window = backends::SdlBackend::Create(windowOptions);
    }
    backends::HeadlessBackend headless;
    std::unique_ptr<backends::OffscreenRenderer> offscreen;
    if (window) {
        window->SetAudio(&sdlAudio);
        engine.SetBackend(window.get());
        if (options->screenshot) {
            if (options->frames <= 0)
                engine::Log::Warning(
                    "--screenshot in a window is taken after --frames N; "
                    "taking it after the first second");
            window->RequestScreenshot(*options->screenshot,
                                      options->frames > 0 ? options->frames : 60);
        }
    } else {
        device::Screen::SetSize(options->windowWidth, options->windowHeight);
        if (options->screenshot) {
            offscreen = std::make_unique<backends::OffscreenRenderer>(options->windowWidth,
                                                                      options->windowHeight);
            headless.SetRenderer(&offscreen->renderer());
        }
        headless.SetAudio(&sdlAudio);
        engine.SetBackend(&headless);
    }
    if (!window) {
        // SDL turns these signals into a quit event for the window; headless, we do it.
        g_headless = &headless;
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }

    ui::UiInputDispatcher uiInput(engine);

    engine::Log::Info("Quillora " + engine::Application::Version() + " (" +
                      std::to_string(engine::Application::BuildCode()) + "), data in " +
                      dataPath.string());
    RegisterGameScenes(engine);
    std::string firstScene = FIRST_SCENE_NAME;
    if (!options->scene.empty()) {
        if (engine.scenes().IsRegistered(options->scene))
            firstScene = options->scene;
        else
            engine::Log::Error("No scene named " + options->scene + "; opening " + firstScene);
    }
    engine.scenes().LoadSceneAsync(firstScene);
    engine.Run(options->frames);

    if (offscreen && offscreen->SavePng(*options->screenshot))
        engine::Log::Info("Screenshot written to " + options->screenshot->string());
    engine.SetBackend(nullptr);
    g_headless = nullptr;
    return 0;
}

}  // namespace app
