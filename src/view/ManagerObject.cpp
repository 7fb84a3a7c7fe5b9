/*
 * Covers the display and fades it around scene changes, and hands the back key to the top screen.
 * m_State drives it: a Load goes from SHIELD_OFF through SHIELD_FADE_OUT to SCENE_LOADING, then
 * through SHIELD_FADE_IN back to SHIELD_OFF, while a plain shield only switches between SHIELD_OFF
 * and SHIELD_ON. Both fades share one tweener run, so ApplyProgress and OnEndAnimation read
 * m_State to tell which of them is running.
 */
#include "view/ManagerObject.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/input/Keyboard.h"
#include "view/Controller.h"
#include "view/DontChangeCanvasCamera.h"
#include "view/EventSystem.h"
#include "view/Manager.h"

void ManagerObject::Awake() {
    engine::Engine& engine = engine::Engine::Current();
    engine.scenes().DontDestroyOnLoad(gameObject());
    if (!ui::UiInputDispatcher::Current()) {
        engine::GameObject& events = engine.world().CreateObject(EVENT_SYSTEM_NAME);
        events.AddComponent<EventSystem>();
        engine.scenes().DontDestroyOnLoad(events);
    }
    m_FadeInEase = GetEasingFunction(m_FadeInEaseType);
    m_FadeOutEase = GetEasingFunction(m_FadeOutEaseType);
}

void ManagerObject::Start() {
    StartRoutine(CoStart());
}

engine::Routine ManagerObject::CoStart() {
    co_await engine::NextFrame();
    // Drags start later on dense screens, where the same finger slip covers more pixels.
    if (ui::UiInputDispatcher* dispatcher = ui::UiInputDispatcher::Current()) {
        const float threshold = dispatcher->dragThreshold;
        // At 320 dpi a threshold of 10 becomes trunc(10 * 320 / 160) = 20. At 120 dpi the result
        // is 7, and at a reported 0 dpi it is 0, so the max below keeps the original 10.
        const float scaled = std::trunc(threshold * device::Screen::dpi() / REFERENCE_DPI);
        dispatcher->dragThreshold = std::max(threshold, scaled);
    }
    if (ui::Canvas* canvas = m_Canvas.get(); canvas && !canvas->worldCamera)
        canvas->worldCamera = m_UiCamera;
    for (ui::Canvas* canvas : engine::Engine::Current().world().FindObjectsOfType<ui::Canvas>()) {
        if (canvas->GetComponent<DontChangeCanvasCamera>()) continue;
        canvas->worldCamera = m_UiCamera;
    }
    co_await engine::NextFrame();
    // Lifts only a plain shield. During a fade or a load m_State differs, and the shield stays up
    // until OnFadedIn.
    if (m_State == State::SHIELD_ON) {
        m_State = State::SHIELD_OFF;
        SetActive(false);
    }
}

void ManagerObject::OnDestroy() {
    // Destroying an object that is not the manager's current one must leave the run alone.
    if (Manager::Object() == this) Manager::EndRun();
}

void ManagerObject::UpdateInput() {
    if (!input::Keyboard::GetKeyDown(input::KeyCode::Escape) || Manager::IsActiveShield()) return;
    if (Controller* top = Manager::TopController()) top->OnKeyBack();
}

void ManagerObject::ActivateBackgroundCamera(bool active) {
    if (render::Camera* camera = m_BgCamera.get()) camera->gameObject().SetActive(active);
}

void ManagerObject::SetActive(bool active) {
    m_Active = active;
    if (ui::Image* shield = m_Shield.get()) shield->gameObject().SetActive(active);
}

void ManagerObject::SetShieldColor(render::Color color) {
    if (ui::Image* shield = m_Shield.get()) shield->color = color;
}

void ManagerObject::ShieldOn() {
    // Refusing every state but SHIELD_OFF keeps a call made during a fade from overwriting
    // m_State, which would lose the report in OnEndAnimation.
    if (m_State != State::SHIELD_OFF) return;
    m_State = State::SHIELD_ON;
    SetActive(true);
    SetShieldColor(m_ShieldColor.WithAlpha(0));
}

void ManagerObject::ShieldOnColor() {
    if (m_State != State::SHIELD_OFF) return;
    m_State = State::SHIELD_ON;
    SetActive(true);
    SetShieldColor(m_ShieldColor);
}

void ManagerObject::ShieldOff() {
    if (m_State != State::SHIELD_ON) return;
    m_State = State::SHIELD_OFF;
    SetActive(false);
}

void ManagerObject::FadeOutScene() {
    if (Manager::SceneFadeDuration() == 0) {
        OnFadedOut();
        ShieldOn();
        return;
    }
    SetActive(true);
    m_StartAlpha = 0;
    m_EndAlpha = 1;
    m_AnimationDuration = Manager::SceneFadeDuration();
    Play();
    m_State = State::SHIELD_FADE_OUT;
}

void ManagerObject::FadeInScene() {
    if (Manager::SceneFadeDuration() == 0) {
        // Without a fade the new main screen is shown at once; it still hears OnShown.
        OnFadedIn();
        return;
    }
    SetActive(true);
    m_StartAlpha = 1;
    m_EndAlpha = 0;
    m_AnimationDuration = Manager::SceneFadeDuration();
    Play();
    m_State = State::SHIELD_FADE_IN;
}

void ManagerObject::ApplyProgress(float progress) {
    const EasingFunction ease = m_State == State::SHIELD_FADE_IN ? m_FadeInEase : m_FadeOutEase;
    SetShieldColor(m_ShieldColor.WithAlpha(ease(m_StartAlpha, m_EndAlpha, progress)));
}

void ManagerObject::OnEndAnimation() {
    if (m_State == State::SHIELD_FADE_OUT)
        OnFadedOut();
    else if (m_State == State::SHIELD_FADE_IN)
        OnFadedIn();
}

void ManagerObject::OnFadedOut() {
    // The state changes before the manager is told, so whatever it does in that call already sees
    // SCENE_LOADING. After a fade the shield stays up here and is lowered in OnFadedIn.
    m_State = State::SCENE_LOADING;
    Manager::OnFadedOut();
}

void ManagerObject::OnFadedIn() {
    // State and shield are reset before the report, so code reached through the manager can raise
    // a new shield at once.
    m_State = State::SHIELD_OFF;
    SetActive(false);
    Manager::OnFadedIn();
}
