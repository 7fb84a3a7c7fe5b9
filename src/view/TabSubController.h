#pragma once
// One page of a tab screen, with the lifecycle of a screen of its own (all empty here). It fades
// in (its canvas group's alpha, over the screen animation's duration) when it replaces another
// page, and clips its content to its rectangle. A page placed in a scene without a tab screen
// behaves as a screen on its own: OnActive(null) when it wakes and OnShown() one animation
// duration of game time later.
#include <any>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "view/Tweener.h"

class TabController;

class TabSubController : public Tweener {
public:
    engine::Ref<ui::CanvasGroup> m_CanvasGroup;
    EaseType m_ShowEase = EaseType::easeInQuad;

    TabController* tab() const { return m_tab.get(); }
    void SetTab(TabController* controller) { m_tab = controller; }

    virtual std::string SceneName() const { return ""; }
    virtual void OnKeyBack() {}
    virtual void OnActive(const std::any& /*data*/) {}
    virtual void OnShown() {}
    virtual void OnHidden() {}

    // Invisible until the fade-in plays.
    void Hide();
    void ApplyProgress(float progress) override;
    void OnEndAnimation() override { OnShown(); }

protected:
    void Awake() final;
    // A page's own creation step, after the page's.
    virtual void OnCreated() {}

private:
    engine::Routine ShowAlone();
    engine::Ref<TabController> m_tab;
};
