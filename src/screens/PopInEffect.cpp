#include "screens/PopInEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "view/Tweener.h"

namespace {
constexpr float MIN_SCALE = 0.001f;
}

float PopInEffect::ScaleAt(std::size_t i, float seconds) const {
    const float start = delay + stagger * static_cast<float>(i);
    const float t = popDuration > 0 ? (seconds - start) / popDuration : 1;
    if (t <= 0) return 0;
    if (t < 1) return Tweener::easeOutBack(0, 1, t);
    // Each breathes a little out of step with the others.
    const float since = seconds - start - popDuration;
    return 1 + breathe * std::sin(since * 3.0f + static_cast<float>(i));
}

void PopInEffect::OnEnable() {
    m_elapsed = 0;
    Apply();
}

void PopInEffect::Update() {
    m_elapsed += engine::Time::UnscaledDeltaTime();
    Apply();
}

void PopInEffect::Apply() {
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (ui::RectTransform* rect = elements[i].get()) {
            // Never quite zero: a zero scale has no inverse for the touch tests.
            const float s = std::max(ScaleAt(i, m_elapsed), MIN_SCALE);
            rect->SetLocalScale({s, s, 1});
        }
}
