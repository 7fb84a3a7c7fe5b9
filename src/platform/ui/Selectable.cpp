#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace ui {

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(gameObject()).interactable;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) m_pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
}

void Selectable::LateUpdate() {
    // The tint follows the state every frame, so it is right after any change of interactable.
    if (Graphic* g = targetGraphic.get())
        g->tint = !IsInteractable() ? colors.disabledColor
                  : m_pressed       ? colors.pressedColor
                                    : colors.normalColor;
}

void Selectable::OnDisable() {
    m_pressed = false;
}

}  // namespace ui
