/*
 * Moves, scales or fades a screen between a hidden and a shown value. HideBeforeShowing puts the
 * screen at the hidden value, Show and Hide let SetRun choose the two ends and start the tweener,
 * ApplyProgress writes the eased value, and OnEndAnimation reports the result. Component lookups
 * happen once, in Rect, and the other accessors go through it.
 */
#include "view/SceneDefaultAnimation.h"

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "view/Manager.h"

void SceneDefaultAnimation::Awake() {
    const float duration = Manager::SceneAnimationDuration();
    // A zero or negative setting falls back to DEFAULT_DURATION, so a run always has a positive
    // length. The setting is read once, when the screen awakes.
    m_AnimationDuration = duration > 0 ? duration : DEFAULT_DURATION;
    m_ShowEase = GetEasingFunction(m_ShowEaseType);
    m_HideEase = GetEasingFunction(m_HideEaseType);
}

ui::RectTransform* SceneDefaultAnimation::Rect() {
    // The flag marks the search as done even when it found nothing, so a missing component is not
    // searched for on every animation step.
    if (!m_lookedUp) {
        m_lookedUp = true;
        m_RectTransform = dynamic_cast<ui::RectTransform*>(&transform());
        m_CanvasGroup = GetComponent<ui::CanvasGroup>();
        // From the parent up: a canvas on this object itself does not count.
        for (engine::Transform* t = transform().parent(); t; t = t->parent()) {
            if (t->gameObject().GetComponent<ui::Canvas>()) {
                // Stays null when the canvas has no RectTransform; ScreenWidth and ScreenHeight
                // then fall back to the display's pixels. The search stops at the nearest canvas
                // either way.
                m_CanvasRectTransform = dynamic_cast<ui::RectTransform*>(t);
                break;
            }
        }
    }
    return m_RectTransform.get();
}

ui::RectTransform* SceneDefaultAnimation::CanvasRect() {
    Rect();
    ui::RectTransform* canvasRect = m_CanvasRectTransform.get();
    // The canvas sizes itself at layout time, which a screen's first frame has not reached yet.
    if (canvasRect)
        if (auto* canvas = canvasRect->gameObject().GetComponent<ui::Canvas>())
            canvas->UpdateLayout();
    return canvasRect;
}

ui::CanvasGroup* SceneDefaultAnimation::Group() {
    Rect();
    ui::CanvasGroup* group = m_CanvasGroup.get();
    // Apply comes here on each step of a fade, so the error is logged once per screen instead of
    // once per frame.
    if (!group && !m_reportedNoGroup) {
        m_reportedNoGroup = true;
        engine::Log::Error("SceneDefaultAnimation on " + gameObject().name() +
                           ": a Fade needs a CanvasGroup on the same object");
    }
    return group;
}

float SceneDefaultAnimation::ScreenWidth() {
    if (ui::RectTransform* canvas = CanvasRect()) return canvas->sizeDelta.x;
    return static_cast<float>(device::Screen::width());
}

float SceneDefaultAnimation::ScreenHeight() {
    if (ui::RectTransform* canvas = CanvasRect()) return canvas->sizeDelta.y;
    return static_cast<float>(device::Screen::height());
}

// Each value here must equal the hidden end that SetRun computes for the same type, or the screen
// would jump when Show starts. On a canvas 1920 high, SlideFromBottom parks the screen at y =
// -1920.
void SceneDefaultAnimation::HideBeforeShowing() {
    switch (m_AnimationType) {
        case AnimationType::None:
            break;
        case AnimationType::Fade:
            if (ui::CanvasGroup* group = Group()) group->alpha = 0;
            break;
        case AnimationType::Scale:
            transform().SetLocalScale({0, 0, 0});
            break;
        case AnimationType::SlideFromBottom:
            if (ui::RectTransform* rect = Rect()) rect->SetAnchoredPosition({0, -ScreenHeight()});
            break;
        case AnimationType::SlideFromTop:
            if (ui::RectTransform* rect = Rect()) rect->SetAnchoredPosition({0, ScreenHeight()});
            break;
        case AnimationType::SlideFromLeft:
            if (ui::RectTransform* rect = Rect())
                rect->SetAnchoredPosition({-ScreenWidth(), rect->anchoredPosition().y});
            break;
        case AnimationType::SlideFromRight:
            if (ui::RectTransform* rect = Rect())
                rect->SetAnchoredPosition({ScreenWidth(), rect->anchoredPosition().y});
            break;
    }
}

// Show runs from hidden to shown and Hide swaps the two. With SlideFromRight, a canvas width of
// 1080 and a resting y of 40, a show goes from (1080, 40) to (0, 40) and a hide goes back the same
// way. Fade and Scale use the pair as plain factors from 0 to 1.
bool SceneDefaultAnimation::SetRun(bool show) {
    engine::Vec2 shown, hidden;
    switch (m_AnimationType) {
        case AnimationType::None:
            return false;
        case AnimationType::Fade:
        case AnimationType::Scale:
            shown = {1, 1};
            hidden = {0, 0};
            break;
        case AnimationType::SlideFromBottom:
            shown = {0, 0};
            hidden = {0, -ScreenHeight()};
            break;
        case AnimationType::SlideFromTop:
            shown = {0, 0};
            hidden = {0, ScreenHeight()};
            break;
        case AnimationType::SlideFromLeft:
        case AnimationType::SlideFromRight: {
            // Sideways slides keep the screen's current y, while the vertical slides always end at
            // (0, 0).
            const float y = Rect() ? Rect()->anchoredPosition().y : 0;
            const float width = ScreenWidth();
            shown = {0, y};
            hidden = {m_AnimationType == AnimationType::SlideFromLeft ? -width : width, y};
            break;
        }
    }
    m_Start = show ? hidden : shown;
    m_End = show ? shown : hidden;
    return true;
}

void SceneDefaultAnimation::Show() {
    // With None there is no run and so no OnEndAnimation; the report has to be made here or the
    // manager would keep waiting.
    if (!SetRun(true)) {
        OnShown();
        return;
    }
    m_State = State::SHOW;
    Play();
}

void SceneDefaultAnimation::Hide() {
    if (!SetRun(false)) {
        OnHidden();
        return;
    }
    m_State = State::HIDE;
    Play();
}

void SceneDefaultAnimation::ApplyProgress(float progress) {
    const EasingFunction ease = m_State == State::SHOW ? m_ShowEase : m_HideEase;
    Apply({ease(m_Start.x, m_End.x, progress), ease(m_Start.y, m_End.y, progress)});
}

void SceneDefaultAnimation::Apply(engine::Vec2 value) {
    switch (m_AnimationType) {
        case AnimationType::None:
            break;
        case AnimationType::Fade:
            // Both components carry the same number in a fade, so x alone is enough.
            if (ui::CanvasGroup* group = Group()) group->alpha = value.x;
            break;
        case AnimationType::Scale:
            // Depth goes straight to 1, which also undoes the zero depth set by HideBeforeShowing.
            transform().SetLocalScale({value.x, value.y, 1});
            break;
        default:
            // The four slides end up here; for them the value is an anchored position.
            if (ui::RectTransform* rect = Rect()) rect->SetAnchoredPosition(value);
            break;
    }
}

void SceneDefaultAnimation::OnEndAnimation() {
    const State ended = m_State;
    // Reset before reporting, so that a Show or Hide started from within the report keeps its own
    // state.
    m_State = State::IDLE;
    if (ended == State::HIDE)
        OnHidden();
    else if (ended == State::SHOW)
        OnShown();
}
