#include "app/App.h"

#include <csignal>

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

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

    engine::ManualClock manualClock;
    engine::EngineConfig config;
    config.preferencesFile = dataPath / "prefs.json";
    if (options->manualClock) config.clock = &manualClock;
    engine::Engine engine(config);

    if (!options->headless)
        engine::Log::Warning("This build has no window backend yet; running headless");
    backends::HeadlessBackend headless;
    g_headless = &headless;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    engine.SetBackend(&headless);

    engine::Log::Info("Quillora " + engine::Application::Version() + " (" +
                      std::to_string(engine::Application::BuildCode()) + "), data in " +
                      dataPath.string());
    RegisterGameScenes(engine);
    engine.scenes().LoadSceneAsync(FIRST_SCENE_NAME);
    engine.Run(options->frames);

    engine.SetBackend(nullptr);
    g_headless = nullptr;
    return 0;
}

}  // namespace app
