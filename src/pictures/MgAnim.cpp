/*
 * Turns show and hide requests into tweens towards a fixed end state. Awake finds the layout
 * rectangle, lets the subclass set itself up and then applies the optional initial hide; later
 * calls take their duration, easing and clock from Timing.
 */
#include "pictures/MgAnim.h"

#include "pictures/MgObject.h"
#include "platform/engine/GameObject.h"

void MgAnimBase::Awake() {
    // Null when the object's transform is not a layout rectangle; MgAnimMove then does nothing.
    m_RectTransform = dynamic_cast<ui::RectTransform*>(&transform());
    OnCreated();
    if (hideOnAwake) Hide(true);
}

tween::Options MgAnimBase::Timing(bool immediately, Tweener::EaseType ease, bool unscaled) const {
    tween::Options options;
    options.duration = immediately ? 0 : AnimTime();
    options.ease = Tweener::GetEasingFunction(ease);
    options.unscaledTime = unscaled;
    return options;
}

void MgAnimFade::OnCreated() {
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<ui::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = &gameObject().AddComponent<ui::CanvasGroup>();
}

void MgAnimFade::Show(bool immediately) {
    FadeTo(1, immediately);
}

void MgAnimFade::Hide(bool immediately) {
    FadeTo(0, immediately);
}

void MgAnimFade::FadeTo(float alpha, bool immediately) {
    // A fade may be asked for before Awake has run, so the group is found or added here too.
    if (!m_CanvasGroup) OnCreated();
    ui::CanvasGroup* group = m_CanvasGroup.get();
    if (!group) return;
    // Switched before the tween starts, so touches already pass through while the object is still
    // fading out.
    group->blocksRaycasts = alpha > 0;
    tween::Alpha(*group, alpha, Timing(immediately, easeType, true));
}

void MgAnimMove::Show(bool immediately) {
    ui::RectTransform* rect = m_RectTransform.get();
    if (!rect) return;
    // Showing restarts from startPos even in mid-slide, whereas Hide leaves from wherever the
    // rectangle is.
    rect->SetAnchoredPosition(startPos);
    tween::AnchoredPosition(*rect, endPos, Timing(immediately, easeType, true));
}

void MgAnimMove::Hide(bool immediately) {
    if (ui::RectTransform* rect = m_RectTransform.get())
        tween::AnchoredPosition(*rect, startPos, Timing(immediately, easeType, true));
}

void MgAnimScale::OnCreated() {
    // The object starts at scale zero whatever `hideOnAwake` says, so it stays invisible until
    // shown.
    transform().SetLocalScale({0, 0, 0});
}

void MgAnimScale::Show(bool immediately) {
    tween::LocalScale(transform(), {1, 1, 1}, Timing(immediately, showEaseType, false));
}

void MgAnimScale::Hide(bool immediately) {
    tween::LocalScale(transform(), {0, 0, 0}, Timing(immediately, hideEaseType, false));
}

void MgWorldMove::Show(bool immediately) {
    transform().SetPosition({startPos.x, startPos.y, 0});
    tween::Position(transform(), {endPos.x, endPos.y, 0}, Timing(immediately, easeType, true));
}

void MgWorldMove::Hide(bool immediately) {
    tween::Position(transform(), {startPos.x, startPos.y, 0}, Timing(immediately, easeType, true));
}

void MgAnimLink::Show(bool immediately) {
    // Each linked object runs its own animations, including further links, so links must not lead
    // back to this object or the calls would never end.
    for (const auto& linked : linkedObjects)
        if (MgObject* o = linked.get()) o->Show(immediately);
}

void MgAnimLink::Hide(bool immediately) {
    for (const auto& linked : linkedObjects)
        if (MgObject* o = linked.get()) o->Hide(immediately);
}
