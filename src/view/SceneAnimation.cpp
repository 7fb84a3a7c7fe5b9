/*
 * Delays a requested show or hide by a few updates, then runs the virtual Show or Hide, whose end
 * is reported to the manager through OnShown or OnHidden.
 */
#include "view/SceneAnimation.h"

#include "view/Controller.h"
#include "view/Manager.h"

void SceneAnimation::StartShow() {
    m_StartState = StartState::SHOW;
    m_FrameCounter = 0;
}

void SceneAnimation::StartHide() {
    m_StartState = StartState::HIDE;
    m_FrameCounter = 0;
}

void SceneAnimation::OnShown() {
    if (Controller* controller = m_Controller.get()) Manager::OnShown(*controller);
}

void SceneAnimation::OnHidden() {
    if (Controller* controller = m_Controller.get()) Manager::OnHidden(*controller);
}

void SceneAnimation::Start() {
    // The scene-loaded report comes before the scene's components start, so a new main screen
    // is already MainController here.
    if (m_Controller.get() != Manager::MainController()) HideBeforeShowing();
}

void SceneAnimation::OnTweenerUpdate() {
    if (m_StartState != StartState::IDLE && ++m_FrameCounter >= WAIT_ANIM_FRAME) {
        const StartState request = m_StartState;
        // Cleared before the call, because Show or Hide may report at once and a request made
        // during that report must survive.
        m_StartState = StartState::IDLE;
        if (request == StartState::SHOW)
            Show();
        else
            Hide();
    }
    AnimationUpdate();
}
