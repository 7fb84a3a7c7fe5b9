#pragma once
// Logs an event when its button is clicked, or when its toggle turns on or off; set up in the
// screen's scene data. Subscribing LogClick to the control's click or value-changed event
// arrives with the UI toolkit's button and toggle; until then a screen calls LogClick itself.
#include <string>

#include "platform/engine/Component.h"

class LogFirebaseEventOnClick : public engine::Component {
public:
    enum class UIType { Button = 0, Toggle = 1 };

    std::string eventName = "Unset";
    bool autoAddListener = true;
    std::string eventName_ToggleOff;
    UIType uiType = UIType::Button;

    void LogClick();
    void LogClick(bool isOn);
};
