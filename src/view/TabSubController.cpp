/*
 * Prepares a page's canvas group, drag surface and mask, then drives its alpha from the tweener's
 * progress. Without a tab screen at the root, the page starts its own lifecycle.
 */
#include "view/TabSubController.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "view/Manager.h"
#include "view/TabController.h"

void TabSubController::Awake() {
    m_AnimationDuration = Manager::SceneAnimationDuration();
    m_ShowEase = EaseType::easeInQuad;
    engine::GameObject& page = gameObject();
    // An assigned group wins, then one already on the object; a new one is added only when both
    // are absent.
    if (!m_CanvasGroup) m_CanvasGroup = page.GetComponent<ui::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = &page.AddComponent<ui::CanvasGroup>();
    // A clear image: the page catches the drags between its controls, and is the mask's shape.
    if (!page.GetComponent<ui::Graphic>())
        page.AddComponent<ui::Image>().color = render::Color::Clear();
    if (!page.GetComponent<ui::Mask>()) page.AddComponent<ui::Mask>();
    if (!transform().root()->gameObject().GetComponent<TabController>()) {
        OnActive(std::any());
        StartRoutine(ShowAlone());
    }
    OnCreated();
}

engine::Routine TabSubController::ShowAlone() {
    co_await engine::WaitForSeconds(Manager::SceneAnimationDuration());
    OnShown();
}

void TabSubController::Hide() {
    if (ui::CanvasGroup* group = m_CanvasGroup.get()) group->alpha = 0;
}

void TabSubController::ApplyProgress(float progress) {
    // Quadratic easing keeps the page faint at first: half-way through the fade, alpha is 0.25.
    if (ui::CanvasGroup* group = m_CanvasGroup.get())
        group->alpha = GetEasingFunction(m_ShowEase)(0, 1, progress);
}
