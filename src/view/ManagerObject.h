#pragma once
// The screen manager's persistent object: the full-screen shield that blocks touches during
// every transition and fades to black around a Load, the background and interface cameras, and
// the back key. Made once, from the "ManagerObject" template, and kept across scene loads. Its
// shield and fade are the manager's to drive, so only the manager reaches them.
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "view/Tweener.h"

class ManagerObject : public Tweener {
public:
    enum class State {
        SHIELD_OFF = 0,
        SHIELD_ON = 1,
        SHIELD_FADE_IN = 2,
        SHIELD_FADE_OUT = 3,
        SCENE_LOADING = 4,
    };

    // Template settings.
    engine::Ref<ui::Canvas> m_Canvas;
    engine::Ref<render::Camera> m_BgCamera;
    engine::Ref<render::Camera> m_UiCamera;
    engine::Ref<ui::Image> m_Shield;
    EaseType m_FadeInEaseType = EaseType::easeInOutExpo;
    EaseType m_FadeOutEaseType = EaseType::easeInOutExpo;
    render::Color m_ShieldColor = render::Color::Black();

    State GetState() const { return m_State; }
    render::Camera* UICamera() const { return m_UiCamera.get(); }
    // The shield is up: it covers the display and takes every touch.
    bool Active() const { return m_Active; }

    static constexpr const char* EVENT_SYSTEM_NAME = "EventSystem";
    static constexpr float REFERENCE_DPI = 160;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class CameraDestroyer;
    friend class Manager;

    void ActivateBackgroundCamera(bool active);
    // An invisible shield that only blocks touches.
    void ShieldOn();
    void ShieldOnColor();
    // Lifts a shield raised by ShieldOn; in any other state it does nothing.
    void ShieldOff();
    void FadeOutScene();
    void FadeInScene();
    void OnFadedOut();
    void OnFadedIn();
    void SetActive(bool active);

    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;
    void OnTweenerUpdate() override { UpdateInput(); }
    void UpdateInput();

    engine::Routine CoStart();
    void SetShieldColor(render::Color color);

    bool m_Active = false;
    State m_State = State::SHIELD_OFF;
    EasingFunction m_FadeInEase = nullptr;
    EasingFunction m_FadeOutEase = nullptr;
    float m_StartAlpha = 0;
    float m_EndAlpha = 0;
};
