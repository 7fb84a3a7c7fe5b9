#pragma once
// A button that turns debug mode on and off: it subscribes itself to its object's button when it
// starts.
#include "platform/engine/Component.h"

class DebugModeToggle : public engine::Component {
public:
    void ToggleDebugMode();

protected:
    void Start() override;
};
