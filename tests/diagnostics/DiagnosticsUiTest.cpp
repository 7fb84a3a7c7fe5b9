/*
 * Checks what the diagnostics put in front of a developer: toasts, the error dialog, the frame
 * counter and screenshots. Logged errors reach the screen through ErrorLogger or DebugManager, so
 * the tests log, run frames and then look for live components. What appears depends on the kind of
 * build and on whether the templates are registered. Tests that measure time step the clock by
 * hand before each frame, which makes durations and rates predictable.
 */
#include <gtest/gtest.h>

#include <thread>

#include "diagnostics/DebugManager.h"
#include "diagnostics/DiagnosticsTemplates.h"
#include "diagnostics/ErrorDialog.h"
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

class DiagnosticsUi : public ServiceRun {
protected:
    // The pointers hold only until a frame destroys the objects, so the tests ask again after
    // running frames.
    template <class T>
    std::vector<T*> Live() {
        return engineRun->world().FindObjectsOfType<T>();
    }
};

TEST_F(DiagnosticsUi, ToastShowsTheMessageUntilItsTimeIsUpAndOutlivesSceneLoads) {
    RegisterDiagnosticsTemplates(*engineRun);
    engineRun->scenes().Register("Next", [](engine::World&) {});
    ToastMessage::ShowMessage("disk full", 5);
    ASSERT_EQ(Live<ToastMessage>().size(), 1u);
    EXPECT_EQ(Live<ToastMessage>()[0]->messageText->text, "disk full");
    engineRun->scenes().LoadSceneAsync("Next");
    clock.AdvanceSeconds(0);
    // 240 frames of 1/60 s make 4 s, within the 5 s asked for, and the scene load finishes on the
    // way.
    for (int i = 0; i < 60 * 4; ++i) {
        clock.AdvanceSeconds(1.0 / 60);
        engineRun->Frame();
    }
    EXPECT_EQ(Live<ToastMessage>().size(), 1u) << "still there after 4 s and a scene load";
    // 70 more frames bring the total to 310, about 5.17 s, just past the 5 s.
    for (int i = 0; i < 70; ++i) {
        clock.AdvanceSeconds(1.0 / 60);
        engineRun->Frame();
    }
    EXPECT_TRUE(Live<ToastMessage>().empty());
}

TEST_F(DiagnosticsUi, ErrorsFromAnyThreadBecomeToastsWithoutLoopingOnAMissingTemplate) {
    engine::Application::OverrideDevelopmentBuild(true);
    // With no value given, the kind of build decides: toasts appear here in a development build
    // and stay away in the release test below.
    ErrorLogger::Initialize(std::nullopt);
    // The join makes sure that the error is logged before the frames run on this thread.
    std::thread([] { engine::Log::Error("from a worker"); }).join();
    // Several frames give a loop the time to show itself, as each round would add another error to
    // the count.
    Frames(5);
    // No template yet: one error says so, and that error is not toasted in turn.
    EXPECT_EQ(CountLogs(engine::LogType::Error, "No message template found"), 1);

    RegisterDiagnosticsTemplates(*engineRun);
    engine::Log::Error("shown");
    EXPECT_TRUE(Live<ToastMessage>().empty()) << "built on the next frame, not in the handler";
    Frames(1);
    ASSERT_EQ(Live<ToastMessage>().size(), 1u);
    EXPECT_EQ(Live<ToastMessage>()[0]->messageText->text, "shown");
    engine::Log::Warning("not included");
    Frames(1);
    // Still the one toast from the earlier error, so the warning added none.
    EXPECT_EQ(Live<ToastMessage>().size(), 1u);
}

TEST_F(DiagnosticsUi, ReleaseBuildsShowNoToastsByDefault) {
    engine::Application::OverrideDevelopmentBuild(false);
    RegisterDiagnosticsTemplates(*engineRun);
    ErrorLogger::Initialize(std::nullopt);
    engine::Log::Error("quiet");
    Frames(2);
    EXPECT_TRUE(Live<ToastMessage>().empty());
}

TEST_F(DiagnosticsUi, ErrorDialogCollectsErrorsUntilClosed) {
    engine::Application::OverrideDevelopmentBuild(true);
    RegisterDiagnosticsTemplates(*engineRun);
    CreateObject("Debug").AddComponent<DebugManager>();
    DebugManager::CurrentStageName = "ANIMAL_01--5";
    // Both errors are logged before a frame runs, and they must share one dialog in the order they
    // were logged.
    engine::Log::Error("first");
    engine::Log::Exception("second");
    Frames(1);
    ASSERT_EQ(Live<ErrorDialog>().size(), 1u);
    // This refers to text inside the dialog, so it must not be used once the dialog has been
    // closed.
    const std::string& text = Live<ErrorDialog>()[0]->errorText->text;
    // Each entry is the game detail, the kind of log and the message. Position 0 means that
    // nothing comes before the first error.
    EXPECT_EQ(text.find("ANIMAL_01--5-0-Error:first\n"), 0u) << text;
    EXPECT_NE(text.find("ANIMAL_01--5-0-Exception:second\n"), std::string::npos) << text;

    Live<ErrorDialog>()[0]->Close();
    Frames(1);
    engine::Log::Error("third");
    Frames(1);
    ASSERT_EQ(Live<ErrorDialog>().size(), 1u) << "the next error opens a new dialog";
    // Position 0 again: the new dialog starts empty and does not repeat the errors of the closed
    // one.
    EXPECT_EQ(Live<ErrorDialog>()[0]->errorText->text.find("ANIMAL_01--5-0-Error:third"), 0u);
}

TEST_F(DiagnosticsUi, ErrorDialogStaysAwayInReleaseAndWithoutItsTemplate) {
    CreateObject("Debug").AddComponent<DebugManager>();
    engine::Application::OverrideDevelopmentBuild(false);
    engine::Log::Error("release");
    Frames(2);
    EXPECT_TRUE(Live<ErrorDialog>().empty());

    engine::Application::OverrideDevelopmentBuild(true);  // but no template registered
    engine::Log::Error("no template");
    // Five frames leave room for the error to be logged again and again, which the count of 1
    // below rules out.
    Frames(5);
    EXPECT_TRUE(Live<ErrorDialog>().empty());
    EXPECT_EQ(CountLogs(engine::LogType::Error, "no template"), 1) << "nothing loops";
}

TEST_F(DiagnosticsUi, FpsCounterMeasuresHalfSecondWindows) {
    engine::GameObject& object = CreateObject("Fps");
    ui::Text& text = object.AddComponent<ui::Text>();
    FPSCounter& counter = object.AddComponent<FPSCounter>();
    counter.fps = &text;
    // Steps of 1/64 s add up exactly; the first window also counts the start frame.
    for (int i = 0; i < 100; ++i) {
        clock.AdvanceSeconds(1.0 / 64);
        engineRun->Frame();
    }
    // 100 frames cover about 1.56 s, so the text comes from a window after the first one: 32
    // frames in 0.5 s make 64.
    EXPECT_EQ(text.text, "FPS: 64");
    // Switching the counter off must clear the text, and the frames that follow must not fill it
    // again.
    counter.ToggleFPS(false);
    Frames(3);
    EXPECT_EQ(text.text, "");
}

TEST_F(DiagnosticsUi, SpaceWritesAScreenshotNamedByFileTime) {
    // A default time_point is the epoch of the clock, so this pins the fixed offset that FileTime
    // adds.
    EXPECT_EQ(ScreenshotHelper::FileTime(std::chrono::system_clock::time_point{}),
              116444736000000000LL);
    backends::OffscreenRenderer offscreen(64, 96);
    backends::HeadlessBackend headless;
    headless.SetRenderer(&offscreen.renderer());
    // Saves the offscreen picture as a real file, which the directory scan below can find.
    headless.SetScreenshotWriter(
        [&](const std::filesystem::path& f) { return offscreen.SavePng(f); });
    engineRun->SetBackend(&headless);
    CreateObject("Screenshots").AddComponent<ScreenshotHelper>();
    Frames(1);
    input::Keyboard::QueuePress(input::KeyCode::Space);
    Frames(2);
    // The engine must drop the backend before this local goes out of scope.
    engineRun->SetBackend(nullptr);
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        // An empty file does not count, so creating the file without writing the picture is not
        // enough.
        if (name.starts_with("ss_") && name.ends_with(".png") && entry.file_size() > 0) ++shots;
    }
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(CountLogs(engine::LogType::Log, "Screenshot success " + dataDir.string() + "/ss_"),
              1);
    // Key state is static and would otherwise carry over into the next test.
    input::Keyboard::Reset();
}

}  // namespace
