#pragma once
// A button that turns debug mode on and off. Subscribing ToggleDebugMode to the button's click
// arrives with the UI toolkit's button; until then a screen calls it itself.
#include "platform/engine/Component.h"

class DebugModeToggle : public engine::Component {
public:
    void ToggleDebugMode();
};
