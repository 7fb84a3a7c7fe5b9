#pragma once
// The game screen on the headless engine, as the game runs it: the shipped stages (or a copy of
// the stage database that a test changes), the scenes and templates of the app, the interface
// dispatcher, the analytics facade ready, PNG decoding, and frames of 1/60 s on the manual clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analytics/FirebaseManager.h"
#include "app/GameScenes.h"
#include "data/GameSceneData.h"
#include "pictures/AddressablePreloader.h"
#include "pictures/ResourcesPreloader.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlServices.h"
#include "platform/device/Reachability.h"
#include "platform/device/Screen.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Recorder.h"
#include "platform/ui/UiInputDispatcher.h"
#include "screens/GameDrawController.h"
#include "support/LogCapture.h"
#include "support/PumpUntil.h"
#include "view/Manager.h"
#include "view/ManagerObject.h"

namespace screens_test {

// What the analytics stand-in recorded, one entry per event or user property.
struct Record {
    std::string kind, name;
    nlohmann::json params;  // events: [{name, type, value}]
    nlohmann::json value;   // user properties
};

class GameScreenTest : public ::testing::Test {
protected:
    GameScreenTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() / "quillora-tests" /
               (std::string(info->test_suite_name()) + "." + info->name() + "." +
                std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        engine::Application::SetPersistentDataPath(root / "data");
        shipped = engine::Application::DataPath();
        device::Screen::SetSize(WIDTH, HEIGHT);
    }
    ~GameScreenTest() override {
        StopEngine();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    // A copy of the shipped stage database for this test to change, beside the shipped
    // resources. Call before StartGame (a later call starts again from the shipped one).
    SQLite::Database& EditableDatabase() {
        if (!m_database) {
            const std::filesystem::path assets = root / "assets";
            std::filesystem::remove_all(assets);
            std::filesystem::create_directories(assets);
            // The game's working copy is made afresh from this one.
            std::filesystem::remove(root / "data" / "simpledata.bytes");
            std::filesystem::copy_file(shipped / "simpledata.bytes", assets / "simpledata.bytes");
            std::filesystem::create_directory_symlink(shipped / "Resources", assets / "Resources");
            engine::Application::SetDataPath(assets);
            m_database = std::make_unique<SQLite::Database>((assets / "simpledata.bytes").string(),
                                                            SQLite::OPEN_READWRITE);
        }
        return *m_database;
    }

    // The engine and the game's scenes, as the app makes them before its first scene.
    void StartEngine() {
        m_database.reset();
        engine::EngineConfig config;
        config.clock = &clock;
        config.targetFrameRate = 0;
        config.preferencesFile = root / "data" / "prefs.json";
        engineRun = std::make_unique<engine::Engine>(config);
        engineRun->SetBackend(&backend);
        dispatcher = std::make_unique<ui::UiInputDispatcher>(*engineRun);
        app::RegisterGameScenes(*engineRun);
    }
    // The engine, the game's scenes and the services, with analytics ready; no screen yet.
    void StartGame() {
        StartEngine();
        engineRun->world().CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
        ASSERT_TRUE(StepUntil([] { return FirebaseManager::firebaseReady.has_value(); }));
    }
    void StopEngine() {
        if (!engineRun) return;
        engineRun->Shutdown();
        dispatcher.reset();
        engineRun->SetBackend(nullptr);
        engineRun.reset();
    }

    // Opens the game screen through the manager and waits until it is shown.
    GameDrawController& Open(std::any data = {}) {
        if (!engineRun) StartGame();
        Manager::Load(GameDrawController::GAMEDRAW_SCENE_NAME, std::move(data));
        EXPECT_TRUE(StepUntil([] {
            const GameDrawController* s = GameDrawController::instance.get();
            return s && s->isShown() && !Manager::IsActiveShield();
        })) << "the game screen did not open";
        return *GameDrawController::instance;
    }
    GameDrawController& Open(int stage) { return Open(GameSceneData(stage)); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(engine::NANOS_PER_SECOND / 60);
            engineRun->Frame();
        }
    }
    // Frames until `done` holds; false after 10 s of wall-clock time (worker answers, atlases).
    bool StepUntil(const std::function<bool()>& done) {
        return testing_support::PumpUntil(
            done, [this] { Step(); }, std::chrono::seconds(10), std::chrono::microseconds(100));
    }

    std::vector<Record> Analytics() const {
        std::vector<Record> records;
        for (auto& r : services::Recorder::ReadAll(services::Recorder::ANALYTICS_FILE))
            records.push_back({r.value("kind", ""), r.value("name", ""),
                               r.value("params", nlohmann::json::array()),
                               r.value("value", nlohmann::json())});
        return records;
    }
    // The events of that name, as "param=value" texts, in order.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> found;
        for (const Record& r : Analytics()) {
            if (r.kind != "event" || r.name != name) continue;
            std::string text;
            for (const auto& p : r.params) {
                if (!text.empty()) text += ",";
                text +=
                    p.value("name", "") + ":" + p.value("type", "") + "=" +
                    (p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump());
            }
            found.push_back(text);
        }
        return found;
    }
    std::optional<std::string> UserProperty(const std::string& name) const {
        std::optional<std::string> last;
        for (const Record& r : Analytics())
            if (r.kind == "user_property" && r.name == name) last = r.value.get<std::string>();
        return last;
    }
    std::optional<nlohmann::json> EventParam(const std::string& event,
                                             const std::string& param) const {
        std::optional<nlohmann::json> last;
        for (const Record& r : Analytics())
            if (r.kind == "event" && r.name == event)
                for (const auto& p : r.params)
                    if (p.value("name", "") == param) last = p["value"];
        return last;
    }

    int Pref(const std::string& key, int fallback = -1) const {
        return engineRun->prefs().GetInt(key, fallback);
    }

    std::filesystem::path root;
    std::filesystem::path shipped;  // the assets the game ships
    testing_support::LogCapture log;
    engine::ManualClock clock;
    backends::HeadlessBackend backend;
    backends::SdlServices decoders;
    std::unique_ptr<engine::Engine> engineRun;
    std::unique_ptr<ui::UiInputDispatcher> dispatcher;

private:
    std::unique_ptr<SQLite::Database> m_database;
};

}  // namespace screens_test
