/*
 * Keeps the debug mode switch, works out from it and the kind of build whether a flagged feature
 * is on, and gathers logged errors in one on-screen dialog. An error goes from the log listener
 * through the main thread's queue to ShowErrorMessage, which finds or builds the dialog and
 * appends to it. The switch, the stage details and the dialog are static, so they work without a
 * live component.
 */
#include "diagnostics/DebugManager.h"

#include "diagnostics/ErrorLogger.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentInstance.h"
#include "platform/engine/World.h"

void DebugManager::SetDebugModeActive(bool active) {
    debugModeActive = active;
    // Raised after the value is stored, so a listener that asks DebugModeActive gets the new
    // state.
    onDebugModeChange.Raise(active);
}

bool DebugManager::IsDebugMode() {
    return engine::Application::IsDevelopmentBuild() && debugModeActive;
}

bool DebugManager::CheckDebugFlag(DebugModeFlag flag) {
    const bool development = engine::Application::IsDevelopmentBuild();
    // The value 6 shares bits with DevBuild (2) and DebugMode (4), so without this early return
    // the tests below would turn it on when either one holds. Release | DevBuild is 3 and is on in
    // both kinds of build; NotSet matches no test and stays off.
    if (flag == DebugModeFlag::DebugMode_DevBuild) return development && debugModeActive;
    bool on = false;
    if (HasFlag(flag, DebugModeFlag::Release)) on = on || !development;
    if (HasFlag(flag, DebugModeFlag::DevBuild)) on = on || development;
    if (HasFlag(flag, DebugModeFlag::DebugMode)) on = on || debugModeActive;
    return on;
}

std::string DebugManager::LogCurrentGameDetail() {
    const std::string detail = CurrentStageName + "-" + std::to_string(currentSeed);
    engine::Log::Detail(detail);
    return detail;
}

void DebugManager::Awake() {
    // It leaves its parent, so it keeps no scene object alive with it.
    gameObject().transform().SetParent(nullptr);
    engine::ClaimPersistentInstance(instance, *this);
}

void DebugManager::OnDestroy() {
    // Another DebugManager being destroyed must not clear the reference to the one in use.
    if (instance.get() == this) instance = nullptr;
}

void DebugManager::AddLogMessageListener() {
    // A nonzero id means the listener is already there; a second one would add each error to the
    // dialog twice.
    if (s_logListener != 0) return;
    s_logListener = engine::Log::MessageReceived().Add([](const engine::LogMessage& m) {
        if (m.type != engine::LogType::Error && m.type != engine::LogType::Exception) return;
        if (!engine::Engine::HasCurrent()) return;
        // The log may be written from any thread; the dialog is built on the main thread.
        const std::string text = m.message + "\n" + m.stackTrace;
        const std::string type = ErrorLogger::LogTypeName(m.type);
        engine::Engine::Current().mainThread().Post([text, type] { ShowErrorMessage(text, type); });
    });
}

void DebugManager::RemoveMessageListener() {
    if (s_logListener != 0) engine::Log::MessageReceived().Remove(s_logListener);
    // Zero lets a later AddLogMessageListener subscribe again.
    s_logListener = 0;
}

void DebugManager::ShowErrorMessage(const std::string& message, const std::string& type) {
    if (!engine::Application::IsDevelopmentBuild() && !showErrorMessageInRelease) return;
    // The dialog may have been closed since the last error, and then a new one is built.
    if (!existDebugDialog || existDebugDialog->isDestroyed()) {
        const std::string path = instance ? instance->debugDialog : ErrorDialog::TEMPLATE_PATH;
        engine::Resources& resources = engine::Engine::Current().resources();
        // Checked first: the error about a missing template would come straight back here.
        if (!resources.HasTemplate(path)) return;
        engine::GameObject* dialog = resources.Instantiate(path);
        existDebugDialog = dialog ? dialog->GetComponent<ErrorDialog>() : nullptr;
        if (!existDebugDialog) return;
    }
    // With stage "Cat--3", seed 7 and type "Error", the message "x" is added as
    // "Cat--3-7-Error:x".
    existDebugDialog->AddText(LogCurrentGameDetail() + "-" + type + ":" + message);
}

void DebugManager::ShowErrorMessage(const std::string& message, const std::string& value,
                                    const std::string& type) {
    ShowErrorMessage(message + " <color=blue>" + value + "</color>", type);
}
