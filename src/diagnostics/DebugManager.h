#pragma once
// Debug mode and the details of error reports. Debug mode lives in memory only (every launch
// starts with it off) and has an effect only in development builds. The error dialog that this
// manager fills from the engine's log comes with the UI toolkit.
#include <string>

#include "diagnostics/DebugModeFlag.h"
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

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline bool debugModeActive = false;
};
