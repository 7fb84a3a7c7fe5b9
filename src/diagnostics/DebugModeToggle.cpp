#include "diagnostics/DebugModeToggle.h"

#include "diagnostics/DebugManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void DebugModeToggle::ToggleDebugMode() {
    DebugManager::SetDebugModeActive(!DebugManager::DebugModeActive());
}

void DebugModeToggle::Start() {
    auto* button = GetComponent<ui::Button>();
    if (!button) return;
    engine::Ref<DebugModeToggle> self(this);
    button->onClick.Add([self] {
        if (self) self->ToggleDebugMode();
    });
}
