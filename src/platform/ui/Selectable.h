#pragma once
// The base of the controls: whether it takes input, and the colour tint of its target graphic
// for its states.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace ui {

struct ColorBlock {
    render::Color normalColor = render::Color::White();
    render::Color pressedColor = render::Color::FromBytes(200, 200, 200);
    render::Color disabledColor = render::Color::FromBytes(200, 200, 200, 128);
};

class Selectable : public engine::Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    engine::Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Also false when a canvas group above says so.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool m_pressed = false;
};

}  // namespace ui
