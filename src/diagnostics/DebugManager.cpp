#include "diagnostics/DebugManager.h"

#include "diagnostics/CommonFunctions.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

void DebugManager::SetDebugModeActive(bool active) {
    debugModeActive = active;
    onDebugModeChange.Raise(active);
}

bool DebugManager::IsDebugMode() {
    return engine::Application::IsDevelopmentBuild() && debugModeActive;
}

bool DebugManager::CheckDebugFlag(DebugModeFlag flag) {
    const bool development = engine::Application::IsDevelopmentBuild();
    if (flag == DebugModeFlag::DebugMode_DevBuild) return development && debugModeActive;
    bool on = false;
    if (HasFlag(flag, DebugModeFlag::Release)) on = on || !development;
    if (HasFlag(flag, DebugModeFlag::DevBuild)) on = on || development;
    if (HasFlag(flag, DebugModeFlag::DebugMode)) on = on || debugModeActive;
    return on;
}

std::string DebugManager::LogCurrentGameDetail() {
    const std::string detail = CurrentStageName + "-" + std::to_string(currentSeed);
    engine::Log::Info(detail);
    return detail;
}

void DebugManager::Awake() {
    // Either way the object leaves its parent and outlives scene loads; a duplicate then goes.
    CommonFunctions::SetRootThenDontDestroy(gameObject());
    if (instance && instance.get() != this) {
        gameObject().world().Destroy(gameObject());
        return;
    }
    instance = this;
}

void DebugManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}
