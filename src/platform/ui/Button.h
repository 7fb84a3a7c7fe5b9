/*
 * A selectable control that turns pointer clicks into an event others can listen to.
 */
#pragma once
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    engine::Event<> onClick;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace ui
