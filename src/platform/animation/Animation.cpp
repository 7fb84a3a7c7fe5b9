/*
 * Poses an object from its enabled clip states: LateUpdate calls Sample, which hands each enabled
 * state to ApplyPose, which evaluates the clip's curves at SampleTime and writes the result to the
 * transform or CanvasGroup. States are visited in name order and each blends over what the
 * previous one left. Where two enabled clips drive the same property at full weight, the later
 * name therefore wins.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace animation {
namespace {

float Blend(float current, float target, float weight) {
    return current + (target - current) * weight;
}

// Transform values are read once, blended per curve and written back at the end, so axes without a
// curve keep their value. The blend starts from the object's present pose, so a weight below 1
// accumulates over calls: from 0 towards a steady 10 at weight 0.5, they give 5, then 7.5.
void ApplyPose(engine::GameObject& object, const AnimationState& state) {
    const float t = state.SampleTime();
    const float w = std::clamp(state.weight, 0.0f, 1.0f);
    engine::Transform& transform = object.transform();
    auto* rect = dynamic_cast<ui::RectTransform*>(&transform);
    engine::Vec2 anchored = rect ? rect->anchoredPosition() : engine::Vec2{};
    engine::Vec3 position = transform.localPosition();
    engine::Vec3 scale = transform.localScale();
    bool moved = false, scaled = false;
    for (const ClipCurve& c : state.clip().curves()) {
        const float v = c.curve.Evaluate(t);
        switch (c.property) {
            case ClipProperty::PositionX:
                (rect ? anchored.x : position.x) = Blend(rect ? anchored.x : position.x, v, w);
                moved = true;
                break;
            case ClipProperty::PositionY:
                (rect ? anchored.y : position.y) = Blend(rect ? anchored.y : position.y, v, w);
                moved = true;
                break;
            case ClipProperty::PositionZ:
                position.z = Blend(position.z, v, w);
                moved = true;
                break;
            case ClipProperty::ScaleX:
                scale.x = Blend(scale.x, v, w);
                scaled = true;
                break;
            case ClipProperty::ScaleY:
                scale.y = Blend(scale.y, v, w);
                scaled = true;
                break;
            case ClipProperty::ScaleZ:
                scale.z = Blend(scale.z, v, w);
                scaled = true;
                break;
            case ClipProperty::Alpha:
                if (auto* group = object.GetComponent<ui::CanvasGroup>())
                    group->alpha = Blend(group->alpha, v, w);
                break;
        }
    }
    if (moved) {
        if (rect) {
            // z is not part of the anchored position: set it first, then the anchored x, y.
            engine::Vec3 p = rect->localPosition();
            p.z = position.z;
            rect->SetLocalPosition(p);
            rect->SetAnchoredPosition(anchored);
        } else {
            transform.SetLocalPosition(position);
        }
    }
    if (scaled) transform.SetLocalScale(scale);
}

}  // namespace

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0 ? time / len : 1.0f;
}

// In a 2 second clip, time 2.5 samples 0.5 when looping and 2 when played once. fmod keeps the
// sign of time, so a looping -0.5 is shifted by the length to reach 1.5.
float AnimationState::SampleTime() const {
    const float len = length();
    if (len <= 0) return 0;
    if (wrapMode == WrapMode::Loop) {
        const float wrapped = std::fmod(time, len);
        return wrapped < 0 ? wrapped + len : wrapped;
    }
    return std::clamp(time, 0.0f, len);
}

void Animation::AddClip(AnimationClip clip) {
    // Copied out before the clip is moved from. Replacing a clip destroys its old state, so
    // pointers to it from GetState dangle.
    std::string name = clip.name();
    m_states[name] =
        std::make_unique<AnimationState>(std::make_shared<const AnimationClip>(std::move(clip)));
}

AnimationState* Animation::GetState(std::string_view name) {
    auto it = m_states.find(name);
    return it == m_states.end() ? nullptr : it->second.get();
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = GetState(name);
    // An unknown name returns before the loop, so whatever was playing goes on.
    if (!state) return false;
    for (auto& [key, s] : m_states) s->enabled = false;
    state->enabled = true;
    state->time = 0;
    return true;
}

void Animation::Stop() {
    for (auto& [key, s] : m_states) s->enabled = false;
}

// Time running past the length does not clear the enabled flag, so a finished clip counts as
// playing until something such as Stop clears it.
bool Animation::isPlaying() const {
    for (const auto& [key, s] : m_states)
        if (s->enabled) return true;
    return false;
}

void Animation::Sample() {
    for (auto& [key, s] : m_states)
        if (s->enabled) ApplyPose(gameObject(), *s);
}

void Animation::LateUpdate() {
    Sample();
}

}  // namespace animation
