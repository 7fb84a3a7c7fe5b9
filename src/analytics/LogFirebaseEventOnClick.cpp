#include "analytics/LogFirebaseEventOnClick.h"

#include "analytics/FirebaseManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

void LogFirebaseEventOnClick::LogClick() {
    FirebaseManager::LogEvent(eventName);
}

void LogFirebaseEventOnClick::LogClick(bool isOn) {
    FirebaseManager::LogEvent(isOn ? eventName : eventName_ToggleOff);
}

void LogFirebaseEventOnClick::Start() {
    if (!autoAddListener) return;
    engine::Ref<LogFirebaseEventOnClick> self(this);
    if (uiType == UIType::Button) {
        if (auto* button = GetComponent<ui::Button>())
            button->onClick.Add([self] {
                if (self) self->LogClick();
            });
        else
            engine::Log::Error(gameObject().name() +
                               " LogFirebaseEventOnClick No button component");
    } else {
        if (auto* toggle = GetComponent<ui::Toggle>())
            toggle->onValueChanged.Add([self](bool on) {
                if (self) self->LogClick(on);
            });
        else
            engine::Log::Error(gameObject().name() +
                               " LogFirebaseEventOnClick No toggle component");
    }
}
