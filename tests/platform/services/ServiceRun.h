#pragma once
// A run of the game's services for tests: a fresh persistent data folder, an engine on the
// manual clock (unpaced), the console log captured, and the stand-ins' settings at their
// defaults. Worker answers arrive through the main-thread queue, so tests step frames until
// they have (bounded in wall-clock time, never timed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "analytics/FirebaseManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Recorder.h"
#include "platform/services/RemoteConfig.h"
#include "support/PumpUntil.h"

class ServiceRun : public ::testing::Test {
protected:
    ServiceRun() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() / "quillora-tests" /
                  (std::string(info->test_suite_name()) + "." + info->name() + "." +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir);
        engine::Log::SetEchoToStderr(false);
        m_logHandler = engine::Log::MessageReceived().Add([this](const engine::LogMessage& m) {
            std::lock_guard lock(m_logMutex);
            m_logs.push_back(m);
        });
        StartEngine();
    }

    ~ServiceRun() override {
        StopEngine();
        engine::Log::MessageReceived().Remove(m_logHandler);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void StartEngine() {
        engine::EngineConfig config;
        config.clock = &clock;
        config.targetFrameRate = 0;
        engineRun = std::make_unique<engine::Engine>(config);
    }
    // Ends the run as the game ends it: the quit sequence, then the engine goes.
    void StopEngine() {
        if (!engineRun) return;
        engineRun->Shutdown();
        engineRun.reset();
    }

    // The next launch of the game: a new engine and a new process as far as the services can
    // tell; what is on disk stays.
    void Relaunch() {
        StopEngine();
        services::RemoteConfig::DefaultInstance().Reset();
        StartEngine();
    }

    engine::GameObject& CreateObject(const std::string& name) {
        return engineRun->world().CreateObject(name);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engineRun->Frame();
    }

    // Steps frames until `done` holds; false after 5 s of wall-clock time.
    bool StepUntil(const std::function<bool()>& done) {
        return testing_support::PumpUntil(done, [this] { engineRun->Frame(); });
    }

    // A facade object whose dependency check has answered.
    void StartFirebase() {
        CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
        ASSERT_TRUE(StepUntil([] { return FirebaseManager::firebaseReady.has_value(); }));
    }

    std::vector<nlohmann::json> Records(const std::string& file, const std::string& kind = "") {
        std::vector<nlohmann::json> found;
        for (auto& record : services::Recorder::ReadAll(file))
            if (kind.empty() || record.value("kind", "") == kind) found.push_back(record);
        return found;
    }

    std::vector<engine::LogMessage> Logs() {
        std::lock_guard lock(m_logMutex);
        return m_logs;
    }
    // Console lines of this type whose message contains `text`.
    int CountLogs(engine::LogType type, const std::string& text) {
        int count = 0;
        for (const auto& m : Logs())
            if (m.type == type && m.message.find(text) != std::string::npos) ++count;
        return count;
    }
    // Console lines of this type that are exactly `line`.
    int CountLines(engine::LogType type, const std::string& line) {
        int count = 0;
        for (const auto& m : Logs())
            if (m.type == type && m.message == line) ++count;
        return count;
    }
    void ClearLogs() {
        std::lock_guard lock(m_logMutex);
        m_logs.clear();
    }

    std::filesystem::path dataDir;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engineRun;

private:
    std::mutex m_logMutex;
    std::vector<engine::LogMessage> m_logs;
    engine::HandlerId m_logHandler = 0;
};
