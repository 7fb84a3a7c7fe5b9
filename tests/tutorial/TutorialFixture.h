#pragma once
// An engine on the manual clock whose preferences live in a file of the test's own, and a small
// overlay template ("Test/Overlay": an overlay with a dialog label) for markers to show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tutorial/TutorialBaseScript.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialManager.h"

namespace tutorial_test {

inline constexpr const char* OVERLAY = "Test/Overlay";

inline TutorialData Tutorial(const std::string& id, int repeatTimes = 1) {
    TutorialData data;
    data.id = id;
    data.tutObject = OVERLAY;
    data.repeatTimes = repeatTimes;
    return data;
}

class TutorialTest : public ::testing::Test {
protected:
    std::filesystem::path prefsFile() const { return dir.path() / "prefs.json"; }

    // A preferences file holding this tutorial progress text, as a previous run left it.
    void StoreProgress(const std::string& text) {
        std::ofstream(prefsFile())
            << nlohmann::json{{"string", {{TutorialManager::PREF_TUTORIAL_PROGRESS, text}}}}.dump();
    }
    // The progress text as it is on disk now; empty when absent.
    std::string ProgressOnDisk() const {
        std::ifstream in(prefsFile());
        if (!in) return {};
        const auto prefs = nlohmann::json::parse(in);
        return prefs.value("string", nlohmann::json::object())
            .value(TutorialManager::PREF_TUTORIAL_PROGRESS, "");
    }

    engine::Engine& Start() {
        TutorialManager::EndRun();
        run.reset();  // one engine at a time
        engine::EngineConfig config;
        config.clock = &clock;
        config.preferencesFile = prefsFile();
        run = std::make_unique<engine::Engine>(config);
        run->resources().RegisterTemplate(OVERLAY, [](engine::GameObject& root) {
            auto& overlay = root.AddComponent<TutorialBaseScript>();
            overlay.textDialog = &root.AddComponent<ui::Text>();
        });
        return *run;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(engine::NANOS_PER_SECOND / 60);
            run->Frame();
        }
    }
    void TearDown() override {
        if (run) run->world().DestroyAll();
    }

    testing_support::TempDir dir;
    testing_support::LogCapture log;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> run;
};

}  // namespace tutorial_test
