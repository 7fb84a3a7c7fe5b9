#pragma once
// A screen transition animated in code on the screen's root rectangle: a fade, a scale-up or a
// slide in from one of the display's edges. A screen leaves towards the edge it came from.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "view/SceneAnimation.h"

class SceneDefaultAnimation : public SceneAnimation {
public:
    enum class AnimationType {
        None = 0,
        Fade = 1,
        Scale = 2,
        SlideFromBottom = 3,
        SlideFromTop = 4,
        SlideFromLeft = 5,
        SlideFromRight = 6,
    };
    enum class State { IDLE = 0, SHOW = 1, HIDE = 2 };

    static constexpr float DEFAULT_DURATION = 0.283f;

    // Scene settings.
    AnimationType m_AnimationType = AnimationType::SlideFromRight;
    EaseType m_ShowEaseType = EaseType::easeInOutExpo;
    EaseType m_HideEaseType = EaseType::easeInOutExpo;

    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;
    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

    // The size of the nearest canvas above this object, else of the display in pixels.
    float ScreenWidth();
    float ScreenHeight();

    State state() const { return m_State; }
    float duration() const { return m_AnimationDuration; }

protected:
    void Awake() override;

private:
    // Values at progress 0 and 1 of a run; false for None.
    bool SetRun(bool show);
    ui::RectTransform* Rect();
    ui::RectTransform* CanvasRect();
    ui::CanvasGroup* Group();
    void Apply(engine::Vec2 value);

    engine::Vec2 m_Start;
    engine::Vec2 m_End;
    ui::RectRef m_RectTransform;
    ui::RectRef m_CanvasRectTransform;
    engine::Ref<ui::CanvasGroup> m_CanvasGroup;
    bool m_lookedUp = false;
    bool m_reportedNoGroup = false;
    State m_State = State::IDLE;
    EasingFunction m_ShowEase = nullptr;
    EasingFunction m_HideEase = nullptr;
};
