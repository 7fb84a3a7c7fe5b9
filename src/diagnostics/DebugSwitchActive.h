#pragma once
// Shows its object only in development builds, or only in debug mode, as decided when the
// object wakes; later changes of debug mode are not followed (the game reloads the screen).
#include "platform/engine/Component.h"

class DebugSwitchActive : public engine::Component {
public:
    enum class Modes { ShowOnlyInDebugMode = 0, ShowInDebugBuild = 2 };

    Modes mode = Modes::ShowOnlyInDebugMode;

protected:
    void Awake() override;
};
