/*
 * Runs StartDiagnostics once as a development build and once as a release build and checks what is
 * alive afterwards. The test registers the templates and an empty scene, starts the diagnostics,
 * changes the scene and runs frames, then queues a key press and logs an error. A development
 * build must end up with the manager, the screenshot helper, the frame counter, one screenshot and
 * one toast, and a release build with none of these. The error log file must exist in both.
 */
#include "diagnostics/DiagnosticsStartup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "diagnostics/DebugManager.h"
#include "diagnostics/DiagnosticsTemplates.h"
#include "diagnostics/ErrorLogger.h"
#include "diagnostics/FPSCounter.h"
#include "diagnostics/ScreenshotHelper.h"
#include "diagnostics/ToastMessage.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/OffscreenRenderer.h"
#include "platform/input/Keyboard.h"
#include "platform/services/ServiceRun.h"
#include "platform/ui/Text.h"

namespace {

class DiagnosticsStartup : public ServiceRun, public testing::WithParamInterface<bool> {
protected:
    // This state is static and would outlive the engine of the test, so it is cleared here. A
    // derived destructor runs before that of its base, so ServiceRun is still intact at this
    // point.
    ~DiagnosticsStartup() override {
        ErrorLogger::Shutdown();
        DebugManager::RemoveMessageListener();
        DebugManager::existDebugDialog = nullptr;
        input::Keyboard::Reset();
    }
    template <class T>
    std::size_t Live() {
        return engineRun->world().FindObjectsOfType<T>().size();
    }
    bool development() const { return GetParam(); }
};

TEST_P(DiagnosticsStartup, SwitchesOnTheErrorLogEverywhereAndTheDeveloperAidsInDevelopment) {
    engine::Application::OverrideDevelopmentBuild(development());
    RegisterDiagnosticsTemplates(*engineRun);
    engineRun->scenes().Register("Next", [](engine::World&) {});
    backends::OffscreenRenderer picture(8, 8);
    backends::HeadlessBackend headless;
    headless.SetRenderer(&picture.renderer());
    int screenshots = 0;
    // Only counts the requests and reports success, so no picture file is written.
    headless.SetScreenshotWriter([&screenshots](const std::filesystem::path&) {
        ++screenshots;
        return true;
    });
    engineRun->SetBackend(&headless);

    StartDiagnostics(*engineRun);
    // Everything it made outlives the first screen change.
    engineRun->scenes().LoadSceneAsync("Next");
    // Forty steps of 1/60 s make about 0.67 s, more than the half second over which the frame
    // counter measures, so it has a rate to show.
    for (int i = 0; i < 40; ++i) {
        clock.AdvanceSeconds(1.0 / 60);
        engineRun->Frame();
    }
    const std::size_t expected = development() ? 1 : 0;
    EXPECT_EQ(Live<DebugManager>(), expected);
    EXPECT_EQ(Live<ScreenshotHelper>(), expected);
    ASSERT_EQ(Live<FPSCounter>(), expected);
    if (development()) {
        const ui::Text* rate = engineRun->world().FindObjectsOfType<FPSCounter>()[0]->fps;
        ASSERT_NE(rate, nullptr);
        // Searching back from position 0 tests only the start of the text. Leaving the second
        // digit open accepts 60 as well as 61.
        EXPECT_EQ(rate->text.rfind("FPS: 6", 0), 0u) << rate->text;
    }

    input::Keyboard::QueuePress(input::KeyCode::Space);
    engine::Log::Error("the disk is full");
    Frames(2);
    EXPECT_EQ(screenshots, development() ? 1 : 0);
    EXPECT_EQ(Live<ToastMessage>(), expected);
    EXPECT_TRUE(std::filesystem::exists(ErrorLogger::LogFilePath()))
        << "the error log runs in every build";
    // The backend and the renderer are locals, so the engine has to let go of them before they are
    // destroyed.
    engineRun->SetBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Builds, DiagnosticsStartup, testing::Bool(),
                         [](const auto& info) { return info.param ? "Development" : "Release"; });

}  // namespace
