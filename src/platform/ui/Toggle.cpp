/*
 * Holds an on/off state that a click flips while the control is enabled and interactable, and
 * enables the graphic to match.
 */
#include "platform/ui/Toggle.h"

namespace ui {

void Toggle::SetIsOn(bool on) {
    // Setting the same state again raises no event.
    if (on == m_isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.get()) g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

}  // namespace ui
