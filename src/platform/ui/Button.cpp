/*
 * Raises onClick for a pointer click, unless the button is inactive or not interactable.
 */
#include "platform/ui/Button.h"

namespace ui {

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

}  // namespace ui
