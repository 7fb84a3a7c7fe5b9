#pragma once
// A clip player in the manner of a legacy animation component: named clips, one state per clip
// (time, speed, weight, wrap mode, enabled), and a pose applied from every enabled state at the
// frame's late update. It never advances time by itself: its owner moves a state's time, which
// keeps a transition's length under its owner's control (real time, a set duration).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Component.h"

namespace animation {

enum class WrapMode { Once, Loop };

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationClip> clip) : m_clip(std::move(clip)) {}

    float time = 0;
    float speed = 1;
    // 1 takes the clip's pose; less blends from the current pose towards it.
    float weight = 1;
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;

    const AnimationClip& clip() const { return *m_clip; }
    const std::string& name() const { return m_clip->name(); }
    float length() const { return m_clip->length(); }
    // Time over length; a clip without length counts as at its end.
    float normalizedTime() const;
    void SetNormalizedTime(float normalized) { time = normalized * length(); }
    // The clip time that is sampled, after the wrap mode.
    float SampleTime() const;

private:
    std::shared_ptr<const AnimationClip> m_clip;
};

class Animation : public engine::Component {
public:
    // A clip of the same name replaces the earlier one.
    void AddClip(AnimationClip clip);
    // Null when there is no clip of that name.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    int clipCount() const { return static_cast<int>(m_states.size()); }

    // Enables that clip's state from time 0 and disables the others; false without the clip.
    bool Play(std::string_view name);
    // Disables every state; the pose stays where it is.
    void Stop();
    bool isPlaying() const;
    // Applies the enabled states now.
    void Sample();

protected:
    void LateUpdate() override;

private:
    std::map<std::string, std::unique_ptr<AnimationState>, std::less<>> m_states;
};

}  // namespace animation
