#pragma once
// Logs an event, or a screen view, when its screen starts; set up in the screen's scene data.
#include <string>

#include "platform/engine/Component.h"

class LogFirebaseOnStart : public engine::Component {
public:
    enum class Type { LogEvent = 0, ScreenName = 1 };

    std::string eventName = "Unset";  // the event, or the screen name of a screen view
    Type m_Type = Type::LogEvent;
    std::string screenClass = "Main";

protected:
    void Start() override;
};
