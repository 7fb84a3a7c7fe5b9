#pragma once
// A screen transition played from two authored clips, "Show" and "Hide", on the object's clip
// player. The clips are advanced here by real time, at a speed that makes each last exactly
// the framework's animation duration whatever its authored length. The end is reported one
// frame after the clip's last pose has been applied.
#include <string>

#include "platform/animation/Animation.h"
#include "platform/engine/Ref.h"
#include "view/SceneAnimation.h"

class SceneLegacyAnimation : public SceneAnimation {
public:
    // Scene settings.
    std::string m_ShowAnimName = "Show";
    std::string m_HideAnimName = "Hide";

    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;

    void PlayAnimation(animation::Animation& player, const std::string& clipName);
    // Advances the clip by real time; runs every frame after the request step.
    void AnimationUpdate() override;

    bool isPlayingLegacyAnim() const { return m_IsPlayingLegacyAnim; }

protected:
    void Awake() override;

private:
    animation::Animation* Player();
    void PlayOnPlayer(const std::string& clipName);
    void Report(const std::string& clipName);

    engine::Ref<animation::Animation> m_Animation;
    std::string m_CurrClipName;
    animation::AnimationState* m_CurrState = nullptr;
    float m_AccumTime = 0;
    double m_TimeAtLastFrame = 0;
    double m_TimeAtCurrentFrame = 0;
    float m_DeltaTime = 0;
    bool m_IsPlayingLegacyAnim = false;
    bool m_IsEndAnim = false;
};
