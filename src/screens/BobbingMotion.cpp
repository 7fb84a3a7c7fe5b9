/*
 * Swings an element from its rest position along a direction, and puts it back there when
 * disabled.
 */
#include "screens/BobbingMotion.h"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

void BobbingMotion::OnEnable() {
    ui::RectTransform* rect = dynamic_cast<ui::RectTransform*>(&transform());
    if (!rect) return;
    // The rest position is taken only on the first enable, so later ones cannot shift it.
    if (!m_placed) m_rest = rect->anchoredPosition();
    m_placed = true;
    m_elapsed = 0;
}

void BobbingMotion::Update() {
    ui::RectTransform* rect = dynamic_cast<ui::RectTransform*>(&transform());
    if (!rect || period <= 0) return;
    m_elapsed += engine::Time::UnscaledDeltaTime();
    // |sin| taps towards the target and springs back.
    const float swing = std::abs(std::sin(std::numbers::pi_v<float> * m_elapsed / period));
    rect->SetAnchoredPosition(m_rest + direction * swing);
}

void BobbingMotion::OnDisable() {
    if (auto* rect = dynamic_cast<ui::RectTransform*>(&transform()); rect && m_placed)
        rect->SetAnchoredPosition(m_rest);
}
