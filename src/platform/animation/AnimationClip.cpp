/*
 * Sorts keyframes once on construction so that Evaluate can find the surrounding pair by binary
 * search; a clip holds at most one curve per property, and its length follows from their last
 * keys.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace animation {

Curve::Curve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    // The sort is stable, so keys at the same time keep their given order and form a step.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    // The end checks above leave a key on either side of the time. Between keys (1, 10) and (3,
    // 20), time 1.5 gives 10 + 10 * 0.25 = 12.5.
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

void AnimationClip::SetCurve(ClipProperty property, std::vector<Keyframe> keys) {
    std::erase_if(m_curves, [&](const ClipCurve& c) { return c.property == property; });
    m_curves.push_back({property, Curve(std::move(keys))});
}

float AnimationClip::length() const {
    float length = 0;
    for (const ClipCurve& c : m_curves) length = std::max(length, c.curve.endTime());
    return length;
}

}  // namespace animation
