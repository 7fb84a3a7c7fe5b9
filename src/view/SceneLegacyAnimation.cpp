/*
 * Plays a screen's show and hide clips by advancing the clip state by hand each frame. Show and
 * Hide both go through PlayOnPlayer to PlayAnimation, which rewinds the clip; AnimationUpdate then
 * moves it forward and calls Report at its end. Report turns the clip name back into OnShown or
 * OnHidden.
 */
#include "view/SceneLegacyAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "view/Manager.h"

animation::Animation* SceneLegacyAnimation::Player() {
    if (!m_Animation) m_Animation = GetComponent<animation::Animation>();
    return m_Animation.get();
}

void SceneLegacyAnimation::Awake() {
    const float duration = Manager::SceneAnimationDuration();
    animation::Animation* player = Player();
    if (duration <= 0 || !player) return;
    for (const std::string* name : {&m_ShowAnimName, &m_HideAnimName})
        if (animation::AnimationState* state = player->GetState(*name))
            state->speed = state->length() / duration;
}

void SceneLegacyAnimation::HideBeforeShowing() {
    animation::Animation* player = Player();
    if (!player || !player->Play(m_ShowAnimName)) return;
    // Sampling at time 0 poses the screen as the show clip's first frame, and Stop keeps it from
    // running on before Show.
    player->GetState(m_ShowAnimName)->time = 0;
    player->Sample();
    player->Stop();
}

void SceneLegacyAnimation::Show() {
    PlayOnPlayer(m_ShowAnimName);
}

void SceneLegacyAnimation::Hide() {
    PlayOnPlayer(m_HideAnimName);
}

void SceneLegacyAnimation::PlayOnPlayer(const std::string& clipName) {
    if (animation::Animation* player = Player()) {
        PlayAnimation(*player, clipName);
        return;
    }
    engine::Log::Error("SceneLegacyAnimation on " + gameObject().name() + " has no clip player");
    Report(clipName);
}

void SceneLegacyAnimation::PlayAnimation(animation::Animation& player,
                                         const std::string& clipName) {
    m_CurrClipName = clipName;
    m_AccumTime = 0;
    m_CurrState = player.GetState(clipName);
    if (!m_CurrState) {
        // Nothing to wait for: the screen must not stay behind the input shield.
        engine::Log::Error("SceneLegacyAnimation on " + gameObject().name() + ": no clip \"" +
                           clipName + "\"");
        Report(clipName);
        return;
    }
    m_CurrState->weight = 1;
    m_CurrState->wrapMode = animation::WrapMode::Once;
    m_CurrState->SetNormalizedTime(0);
    m_CurrState->enabled = true;
    m_IsPlayingLegacyAnim = true;
    m_IsEndAnim = false;
}

void SceneLegacyAnimation::AnimationUpdate() {
    const double now = engine::Time::RealtimeSinceStartup();
    m_DeltaTime = static_cast<float>(now - m_TimeAtLastFrame);
    // The clock is kept up to date while idle too; otherwise the first step of a clip would
    // include all the time since the last one.
    m_TimeAtLastFrame = m_TimeAtCurrentFrame = now;
    if (!m_IsPlayingLegacyAnim || !m_CurrState) return;
    if (!m_IsEndAnim) {
        const float length = m_CurrState->length();
        m_AccumTime += m_DeltaTime * m_CurrState->speed;
        if (m_AccumTime >= length) {
            m_AccumTime = length;
            // The report waits for the next update, so the final pose is set for a frame before
            // the manager hears of the end.
            m_IsEndAnim = true;
        }
        // A clip of zero length counts as finished, which also avoids dividing by zero.
        m_CurrState->SetNormalizedTime(length > 0 ? m_AccumTime / length : 1);
        return;
    }
    m_CurrState->enabled = false;
    m_IsPlayingLegacyAnim = false;
    Report(m_CurrClipName);
}

void SceneLegacyAnimation::Report(const std::string& clipName) {
    if (clipName == m_ShowAnimName)
        OnShown();
    else if (clipName == m_HideAnimName)
        OnHidden();
}
