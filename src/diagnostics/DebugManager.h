#pragma once
// Debug mode and the details of error reports. Debug mode lives in memory only (every launch
// starts with it off) and has an effect only in development builds. While enabled, the manager
// adds every error and exception of the engine's log to the error dialog of development builds.
#include <string>

#include "diagnostics/DebugModeFlag.h"
#include "diagnostics/ErrorDialog.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class DebugManager : public engine::Component {
public:
    using OnDebugModeChange = engine::Event<bool>;

    static inline engine::Ref<DebugManager> instance;
    // "{picture name}--{stage id}", set by the game screen.
    static inline std::string CurrentStageName;
    static inline int currentSeed = 0;
    static inline bool showErrorMessageInRelease = false;
    static inline OnDebugModeChange onDebugModeChange;
    static inline engine::Ref<ErrorDialog> existDebugDialog;

    // Scene setting: the template of the dialog made for the first error shown.
    std::string debugDialog = ErrorDialog::TEMPLATE_PATH;

    static bool DebugModeActive() { return debugModeActive; }
    // Stores the value and tells the listeners, even when it did not change.
    static void SetDebugModeActive(bool active);

    // A development build with debug mode on.
    static bool IsDebugMode();
    // Whether a feature with this flag is on now. DebugMode_DevBuild (6) needs both a
    // development build and debug mode; every other combination is on when any member is.
    static bool CheckDebugFlag(DebugModeFlag flag);
    // "{CurrentStageName}-{currentSeed}", also written to the log.
    static std::string LogCurrentGameDetail();

    // Subscribes (never twice) or unsubscribes the error-dialog handler to the engine's log.
    static void AddLogMessageListener();
    static void RemoveMessageListener();
    static void ShowErrorMessage(const std::string& message, const std::string& type);
    static void ShowErrorMessage(const std::string& message, const std::string& value,
                                 const std::string& type);

protected:
    void Awake() override;
    void OnEnable() override { AddLogMessageListener(); }
    void OnDisable() override { RemoveMessageListener(); }
    void OnDestroy() override;

private:
    static inline bool debugModeActive = false;
    static inline engine::HandlerId s_logListener = 0;
};
