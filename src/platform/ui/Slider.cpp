/*
 * Keeps a number within a range and maps it to and from a position along a track. Presses and
 * drags become a fraction of the track's width, which goes through SetNormalizedValue and
 * SetValue, so input and code share the same limits and change event. The visuals are recomputed
 * from the value on every update, so edits to the public range fields show too.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

// Accepts a reversed range, and NaN or infinity becomes the lower limit. Rounding can leave the
// range, hence the second clamp: in 0.5 to 2.5, the value 2.5 rounds to 3 and comes back to 2.
float Slider::Constrain(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

float Slider::value() const {
    // Constrained again on reading, since the range may have changed after m_value was stored.
    return Constrain(m_value);
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Constrain(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value();
    SetValueWithoutNotify(v);
    // Compares constrained values: with whole numbers, going from 3 to 3.2 raises nothing.
    if (value() != before) onValueChanged.Raise(value());
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for a reversed range too: from 10 to 0, the value 2 gives -8 / -10 = 0.8.
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float normalized) {
    if (!std::isfinite(normalized)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEventData& event) {
    // The track is the handle's parent (or the fill's), else the slider itself.
    const engine::Transform* track = &transform();
    if (RectTransform* h = handleRect.get(); h && h->parentRect())
        track = h->parentRect();
    else if (RectTransform* f = fillRect.get(); f && f->parentRect())
        track = f->parentRect();
    const auto* trackRect = dynamic_cast<const RectTransform*>(track);
    const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
    if (!trackRect || !canvas) return;
    const render::Rect r = trackRect->rect();
    if (r.width <= 0) return;
    const engine::Vec2 local = canvas->ScreenToLocal(*trackRect, event.position);
    // The rect's left edge need not be 0: with x = -50 and width 200, a local x of 0 gives 0.25.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

}  // namespace ui
