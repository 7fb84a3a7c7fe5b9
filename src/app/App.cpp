#include "app/App.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/AutoplayDriver.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameScenes.h"
#include "app/ReplayDriver.h"
#include "app/ScreenStackDump.h"
#include "app/StartupLoader.h"
#include "diagnostics/DiagnosticsStartup.h"
#include "diagnostics/ErrorLogger.h"
#include "localization/LanguageChoice.h"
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
#include "platform/services/AdsScenario.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/MobileAds.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/UiInputDispatcher.h"
#include "screens/PersistentServices.h"

namespace app {
namespace {

constexpr int EXIT_FAILED = 1;        // the run did not do what it was asked (autoplay, screenshot)
constexpr int EXIT_CANNOT_START = 2;  // what it was given cannot be used (data folder, replay)

// What the game's remote configuration publishes, served when no --remote-config is given.
constexpr const char* PUBLISHED_REMOTE_CONFIG = "published_remote_config.json";

backends::HeadlessBackend* g_headless = nullptr;

extern "C" void OnStopSignal(int) {
    if (g_headless) g_headless->RequestStop();
}

void PrintLine(const std::string& line) {
    std::cout << line << std::endl;
}

void Refuse(const std::string& line) {
    std::cerr << "quillora: " << line << std::endl;
}

// Everything a run owns, in the order it is made; it ends in the reverse order.
struct Session {
    Session(const Options& options, const std::filesystem::path& dataPath)
        : sdlAudio(!options.headless), engine(Config(options, dataPath, manualClock)) {}
    ~Session() {
        engine.SetBackend(nullptr);
        g_headless = nullptr;
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static engine::EngineConfig Config(const Options& options,
                                       const std::filesystem::path& dataPath,
                                       engine::ManualClock& clock) {
        engine::EngineConfig config;
        config.preferencesFile = dataPath / "prefs.json";
        if (options.manualClock) config.clock = &clock;
        return config;
    }

    // Images and fonts first: they outlive the engine, whose asset workers decode with them.
    backends::SdlServices sdlServices;
    backends::SdlAudio sdlAudio;
    backends::SdlDevice sdlDevice;
    // Before the engine: the drivers and the backends write into them until the engine ends.
    AutoplayResult autoplay;
    ReplayResult replay;
    std::optional<bool> screenshotWritten;
    engine::ManualClock manualClock;
    engine::Engine engine;
    std::unique_ptr<backends::SdlBackend> window;
    backends::HeadlessBackend headless;
    std::unique_ptr<backends::OffscreenRenderer> offscreen;
    ui::UiInputDispatcher uiInput{engine};
};

// The ad network's scenario; false, with the reason, when --ads names none.
bool ApplyAdsScenario(const Options& options) {
    if (!options.ads) return true;
    std::string error;
    auto scenario = services::LoadAdsScenario(*options.ads, error);
    if (!scenario) {
        Refuse("--ads: " + error);
        return false;
    }
    services::MobileAds::Settings().scenario = std::move(*scenario);
    return true;
}

// The services and the stand-ins' settings that the options choose, before anything starts.
void ApplySettings(Options& options) {
    engine::Log::SetVerbose(options.verbose);
    // The drivers run as fast as the machine allows, the same on every machine.
    if (options.autoplay || options.replay) options.manualClock = true;
    if (options.analytics) {
        services::Analytics::Settings().dependencyStatus = *options.analytics;
        services::Analytics::Settings().chosenOnCommandLine = true;
    }
    services::RemoteConfig::Settings().source =
        options.remoteConfig ? *options.remoteConfig
                             : (engine::Application::DataPath() / PUBLISHED_REMOTE_CONFIG).string();
    services::RemoteConfig::Settings().chosenOnCommandLine = options.remoteConfig.has_value();
    device::SetForcedOffline(options.offline);
    if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
    LanguageChoice::OverrideForRun(options.language);
    if (options.openedFromNotification)
        services::LocalNotifications::OpenedFromNotification(*options.openedFromNotification);
}

// In a window the screenshot is taken after --frames N, or after the first second.
int WindowScreenshotFrame(const Options& options) {
    return options.frames > 0 ? options.frames : 60;
}

void UseWindow(Session& session, const Options& options) {
    backends::SdlBackend& window = *session.window;
    window.SetAudio(&session.sdlAudio);
    session.engine.SetBackend(&window);
    if (!options.screenshot) return;
    if (options.frames <= 0)
        engine::Log::Warning(
            "--screenshot in a window is taken after --frames N; taking it after the first second");
    window.RequestScreenshot(*options.screenshot, WindowScreenshotFrame(options),
                             [&session](bool written) { session.screenshotWritten = written; });
}

void UseHeadless(Session& session, const Options& options) {
    device::Screen::SetSize(options.windowWidth, options.windowHeight);
    backends::HeadlessBackend& headless = session.headless;
    if (options.screenshot) {
        session.offscreen = std::make_unique<backends::OffscreenRenderer>(options.windowWidth,
                                                                          options.windowHeight);
        headless.SetRenderer(&session.offscreen->renderer());
        // The screenshot key saves the same off-screen picture.
        headless.SetScreenshotWriter(
            [picture = session.offscreen.get()](const std::filesystem::path& f) {
                return picture->SavePng(f);
            });
    }
    headless.SetAudio(&session.sdlAudio);
    session.engine.SetBackend(&headless);
    // SDL turns these signals into a quit event for the window; headless, we do it.
    g_headless = &headless;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

// A window unless --headless or there is no display.
void OpenDisplay(Session& session, const Options& options) {
    if (!options.headless) {
        backends::SdlWindowOptions windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        windowOptions.softwareRenderer = options.softwareRenderer;
        session.window = backends::SdlBackend::Create(windowOptions);
    }
    if (session.window)
        UseWindow(session, options);
    else
        UseHeadless(session, options);
    // Without a window nobody can close an advert: it closes by itself.
    services::MobileAds::Settings().closeByItself = !session.window;
}

template <class Driver>
Driver& CreateDriver(engine::Engine& engine, const char* name) {
    engine::GameObject& object = engine.world().CreateObject(name);
    engine.scenes().DontDestroyOnLoad(object);
    return object.AddComponent<Driver>();
}

// What the run plays: the first screen, a driver, or the scene asked for.
void StartPlaying(Session& session, const Options& options, std::vector<ReplayEntry> replay) {
    engine::Engine& engine = session.engine;
    if (options.dumpScreens)
        CreateDriver<ScreenStackDump>(engine, "ScreenStackDump").out = PrintLine;
    const std::string scene = options.scene.empty() ? FIRST_SCENE_NAME : options.scene;
    // The start-up screen switches on what the game needs, each step in its place; a run that
    // opens anything else gets the error log and the persistent services here.
    if (scene == FIRST_SCENE_NAME && !options.autoplay && !options.replay) {
        engine.scenes().LoadSceneAsync(scene);
        return;
    }
    StartDiagnostics(engine);
    CreatePersistentServices(engine);
    if (options.autoplay) {
        auto& driver = CreateDriver<AutoplayDriver>(engine, "Autoplay");
        driver.range = *options.autoplay;
        driver.out = PrintLine;
        driver.result = &session.autoplay;
        return;
    }
    if (options.replay) {
        auto& driver = CreateDriver<ReplayDriver>(engine, "Replay");
        driver.entries = std::move(replay);
        driver.out = PrintLine;
        driver.result = &session.replay;
        return;
    }
    // The command line has already refused an unknown scene.
    if (const char* under = ScreenUnder(scene)) {
        auto& loader = engine.world().CreateObject("StartupLoader").AddComponent<StartupLoader>();
        loader.sceneName = under;
        loader.overlaySceneName = scene;
    } else if (IsScreenScene(scene)) {
        engine.world().CreateObject("StartupLoader").AddComponent<StartupLoader>().sceneName =
            scene;
    } else
        engine.scenes().LoadSceneAsync(scene);
}

// Whether the driver played everything it was given, saying so when it did not.
bool DriverFinished(const Session& session, const Options& options) {
    if (options.autoplay) {
        const AutoplayResult& result = session.autoplay;
        if (!result.finished)
            PrintLine("autoplay: stopped before the end (" + std::to_string(result.passed) +
                      " passed, " + std::to_string(result.failed) + " failed)");
        return result.finished && result.failed == 0;
    }
    if (options.replay && !session.replay.finished) {
        PrintLine("replay: stopped before the end");
        return false;
    }
    return true;
}

// Headless, the last frame is saved now; a window saved its frame during the run.
bool ScreenshotTaken(Session& session, const Options& options) {
    if (!options.screenshot) return true;
    const std::string file = options.screenshot->string();
    if (session.offscreen) {
        session.screenshotWritten = session.offscreen->SavePng(file);
        if (*session.screenshotWritten) engine::Log::Info("Screenshot written to " + file);
    }
    if (!session.screenshotWritten)
        Refuse("--screenshot: " + file + " was not taken: the game ended before frame " +
               std::to_string(WindowScreenshotFrame(options)));
    else if (!*session.screenshotWritten)
        Refuse("--screenshot: " + file + " could not be written");
    return session.screenshotWritten.value_or(false);
}

std::optional<std::vector<ReplayEntry>> ReadReplay(const Options& options) {
    if (!options.replay) return std::vector<ReplayEntry>{};
    std::string error;
    auto entries = LoadReplay(options.replay->string(), error);
    if (!entries) Refuse("--replay: " + error);
    return entries;
}

int Play(const Options& options, const std::filesystem::path& dataPath,
         std::vector<ReplayEntry> replay) {
    Session session(options, dataPath);
    if (options.offline) engine::Log::Info("Offline: the network counts as unreachable");
    engine::Log::Info("Quillora " + engine::Application::Version() + " (" +
                      std::to_string(engine::Application::BuildCode()) + "), data in " +
                      dataPath.string());
    engine::Log::Detail("Assets from " + engine::Application::DataPath().string());
    RegisterGameScenes(session.engine);
    OpenDisplay(session, options);
    StartPlaying(session, options, std::move(replay));
    session.engine.Run(options.frames);
    services::LocalNotifications::Shutdown();
    const bool played = DriverFinished(session, options);
    const bool pictured = ScreenshotTaken(session, options);
    // The quit sequence made the last save: what it could not write is lost with this run.
    const std::string& unsaved = session.engine.prefs().saveError();
    if (!unsaved.empty()) Refuse("progress could not be saved: " + unsaved);
    return played && pictured && unsaved.empty() ? 0 : EXIT_FAILED;
}

}  // namespace

int Run(int argc, const char* const* argv) {
    int exitCode = 0;
    auto options = ParseCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    auto replay = ReadReplay(*options);
    if (!replay || !ApplyAdsScenario(*options)) return EXIT_CANNOT_START;
    ApplySettings(*options);
    // A limit on file sizes then fails a write (reported, the game goes on) instead of ending
    // the game at once with the player's progress unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // Before any device or window: a game that cannot keep progress must not start.
    const auto dataPath = engine::Application::PersistentDataPath();
    if (const auto problem = DataFolderProblem(dataPath)) {
        Refuse("the data folder " + dataPath.string() + " cannot be used: " + *problem);
        return EXIT_CANNOT_START;
    }
    // An install that lost its assets would start with every text and stage missing.
    if (const auto assets = engine::Application::DataPath();
        !std::filesystem::is_regular_file(assets / "simpledata.bytes")) {
        Refuse("the game's assets are not in " + assets.string() + " (reinstall the game)");
        return EXIT_CANNOT_START;
    }
    std::string lockProblem;
    const auto lock = DataFolderLock::Take(dataPath, lockProblem);
    if (!lock) {
        Refuse("the data folder " + dataPath.string() + " cannot be used: " + lockProblem);
        return EXIT_CANNOT_START;
    }
    // Only with the lock held: a temporary file is then never one a running copy is writing.
    engine::RemoveStaleTemporaryFiles(dataPath);
    const int result = Play(*options, dataPath, std::move(*replay));
    // The error log listened until the engine's last words (the final preference save).
    ErrorLogger::Shutdown();
    return result;
}

}  // namespace app
