#include "diagnostics/DebugSwitchActive.h"

#include "diagnostics/DebugManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void DebugSwitchActive::Awake() {
    bool show = false;
    switch (mode) {
        case Modes::ShowInDebugBuild:
            show = engine::Application::IsDevelopmentBuild();
            break;
        case Modes::ShowOnlyInDebugMode:
            show = DebugManager::IsDebugMode();
            break;
        default:
            // Scene data with a value that is no mode: hide what is meant for debugging.
            engine::Log::Error("Field [mode] of " + gameObject().name() + " has invalid value [" +
                               std::to_string(static_cast<int>(mode)) + "]");
            break;
    }
    gameObject().SetActive(show);
}
