#include "app/App.h"

#include <csignal>
#include <iostream>

#include "ads/AdsServices.h"
#include "analytics/FirebaseManager.h"
#include "app/AutoplayDriver.h"
#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "app/ReplayDriver.h"
#include "app/StartupLoader.h"
#include "localization/LanguageChoice.h"
#include "notifications/NotifyOnAppFocus.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/OffscreenRenderer.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/backends/sdl/SdlDevice.h"
#include "platform/backends/sdl/SdlServices.h"
#include "platform/device/Reachability.h"
#include "platform/device/Screen.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/MobileAds.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/UiInputDispatcher.h"
#include "screens/GameDrawController.h"

namespace app {
namespace {

backends::HeadlessBackend* g_headless = nullptr;

extern "C" void OnStopSignal(int) {
    if (g_headless) g_headless->RequestStop();
}

void PrintLine(const std::string& line) {
    std::cout << line << std::endl;
}

// The services every screen relies on, made before the first screen as the start-up screen
// would; each keeps itself across scene loads.
void CreatePersistentServices(engine::Engine& engine) {
    engine.world().CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    engine.world().CreateObject("NotifyOnAppFocus").AddComponent<NotifyOnAppFocus>();
    StartAdsServices(engine);
}

template <class Driver>
Driver& CreateDriver(engine::Engine& engine, const char* name) {
    engine::GameObject& object = engine.world().CreateObject(name);
    engine.scenes().DontDestroyOnLoad(object);
    return object.AddComponent<Driver>();
}

}  // namespace

int Run(int argc, const char* const* argv) {
    int exitCode = 0;
    auto options = ParseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;

    std::vector<ReplayEntry> replay;
    if (options->replay) {
        std::string error;
        auto entries = LoadReplay(options->replay->string(), error);
        if (!entries) {
            std::cerr << "quillora: --replay: " << error << "\n";
            return 2;
        }
        replay = std::move(*entries);
    }
    // The drivers run as fast as the machine allows, the same on every machine.
    if (options->autoplay || options->replay) options->manualClock = true;
    if (options->analytics) services::Analytics::Settings().dependencyStatus = *options->analytics;
    if (options->remoteConfig) services::RemoteConfig::Settings().source = *options->remoteConfig;
    if (options->ads) {
        std::string error;
        auto scenario = services::LoadAdsScenario(*options->ads, error);
        if (!scenario) {
            std::cerr << "quillora: --ads: " << error << "\n";
            return 2;
        }
        services::MobileAds::Settings().scenario = std::move(*scenario);
    }

    if (options->dataDir) engine::Application::SetPersistentDataPath(*options->dataDir);
    const auto dataPath = engine::Application::PersistentDataPath();
    engine::RemoveStaleTemporaryFiles(dataPath);
    LanguageChoice::OverrideForRun(options->language);
    if (options->openedFromNotification)
        services::LocalNotifications::OpenedFromNotification(*options->openedFromNotification);

    // Images and fonts first: they outlive the engine, whose asset workers decode with them.
    backends::SdlServices sdlServices;
    backends::SdlAudio sdlAudio(!options->headless);
    backends::SdlDevice sdlDevice;
    device::SetForcedOffline(options->offline);
    if (options->offline) engine::Log::Info("Offline: the network counts as unreachable");

    // Before the engine: the drivers write into them until the engine ends.
    AutoplayResult autoplayResult;
    ReplayResult replayResult;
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
            // The screenshot key saves the same off-screen picture.
            headless.SetScreenshotWriter(
                [picture = offscreen.get()](const std::filesystem::path& f) {
                    return picture->SavePng(f);
                });
        }
        headless.SetAudio(&sdlAudio);
        engine.SetBackend(&headless);
    }
    // Without a window nobody can close an advert: it closes by itself.
    services::MobileAds::Settings().closeByItself = !window;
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
    CreatePersistentServices(engine);

    if (options->autoplay) {
        auto& driver = CreateDriver<AutoplayDriver>(engine, "Autoplay");
        driver.range = *options->autoplay;
        driver.out = PrintLine;
        driver.result = &autoplayResult;
    } else if (options->replay) {
        auto& driver = CreateDriver<ReplayDriver>(engine, "Replay");
        driver.entries = std::move(replay);
        driver.out = PrintLine;
        driver.result = &replayResult;
    } else {
        // Until the start-up screen exists the game opens on the game screen, which then plays
        // the continue stage.
        std::string firstScene = GameDrawController::GAMEDRAW_SCENE_NAME;
        if (!options->scene.empty()) {
            if (engine.scenes().IsRegistered(options->scene))
                firstScene = options->scene;
            else
                engine::Log::Error("No scene named " + options->scene + "; opening " + firstScene);
        }
        if (const char* under = ScreenUnder(firstScene)) {
            auto& loader =
                engine.world().CreateObject("StartupLoader").AddComponent<StartupLoader>();
            loader.sceneName = under;
            loader.overlaySceneName = firstScene;
        } else if (IsScreenScene(firstScene)) {
            engine.world().CreateObject("StartupLoader").AddComponent<StartupLoader>().sceneName =
                firstScene;
        } else {
            engine.scenes().LoadSceneAsync(firstScene);
        }
    }
    engine.Run(options->frames);
    services::LocalNotifications::Shutdown();

    if (offscreen && offscreen->SavePng(*options->screenshot))
        engine::Log::Info("Screenshot written to " + options->screenshot->string());
    engine.SetBackend(nullptr);
    g_headless = nullptr;
    if (options->autoplay) {
        if (!autoplayResult.finished)
            PrintLine("autoplay: stopped before the end (" + std::to_string(autoplayResult.passed) +
                      " passed, " + std::to_string(autoplayResult.failed) + " failed)");
        return autoplayResult.finished && autoplayResult.failed == 0 ? 0 : 1;
    }
    if (options->replay && !replayResult.finished) {
        PrintLine("replay: stopped before the end");
        return 1;
    }
    return 0;
}

}  // namespace app
