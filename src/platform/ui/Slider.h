#pragma once
// A horizontal slider from `minValue` (left) to `maxValue` (right). A press jumps the value to
// the finger and dragging follows it at once (no drag threshold, so a slider inside a scroll
// view moves the slider, not the view). The fill stretches to the value and the handle sits on
// it, both within their parents.
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    RectRef fillRect;
    RectRef handleRect;
    engine::Event<float> onValueChanged;

    float value() const;         // within the range, whole when wholeNumbers
    void SetValue(float value);  // raises onValueChanged when the value changes
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

protected:
    void Start() override { UpdateVisuals(); }
    void Update() override { UpdateVisuals(); }

private:
    float Constrain(float v) const;
    void SetFromPointer(const PointerEventData& event);
    void UpdateVisuals();

    float m_value = 0;
};

}  // namespace ui
