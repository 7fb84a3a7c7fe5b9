/*
 * Brings up error logging first and then the debugging objects that suit the kind of build, each
 * set to outlive scene changes.
 */
#include "diagnostics/DiagnosticsStartup.h"

#include <optional>

#include "diagnostics/DebugManager.h"
#include "diagnostics/ErrorLogger.h"
#include "diagnostics/FPSCounter.h"
#include "diagnostics/ScreenshotHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

void StartDiagnostics(engine::Engine& engine) {
    // Comes first so that errors logged while the objects below are created already reach the
    // file.
    ErrorLogger::Initialize(std::nullopt);
    const bool development = engine::Application::IsDevelopmentBuild();
    // The dialog shows nothing in a release build unless asked to, so its listener is not made.
    if (development || DebugManager::showErrorMessageInRelease)
        engine.world().CreateObject("DebugManager").AddComponent<DebugManager>();
    if (!development) return;
    engine.world().CreateObject("ScreenshotHelper").AddComponent<ScreenshotHelper>();
    // A null result only means there is no frame counter; start-up carries on.
    if (engine::GameObject* counter = engine.resources().Instantiate(FPSCounter::TEMPLATE_PATH))
        engine.scenes().DontDestroyOnLoad(*counter);
}
