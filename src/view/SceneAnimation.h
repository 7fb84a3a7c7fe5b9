#pragma once
// The base of the screens' transition animations. The manager asks for a show or a hide; the
// animation starts on the WAIT_ANIM_FRAME-th frame after the request (the screen's first frames
// are often slow while its content builds) and reports to the manager once the screen is fully
// shown or hidden. This base shows and removes a screen at once. The request counting and the
// not-yet-shown look are done here whatever a subclass overrides, so no subclass can leave a
// screen (and the manager's shield) waiting for good.
#include "platform/engine/Ref.h"
#include "view/Tweener.h"

class Controller;

class SceneAnimation : public Tweener {
public:
    enum class StartState { IDLE = 0, SHOW = 1, HIDE = 2 };

    static constexpr int WAIT_ANIM_FRAME = 4;

    engine::Ref<Controller> m_Controller;  // scene setting
    StartState m_StartState = StartState::IDLE;
    int m_FrameCounter = 0;

    // Puts the screen into its not-yet-shown look.
    virtual void HideBeforeShowing() {}
    virtual void Show() { OnShown(); }
    virtual void Hide() { OnHidden(); }

    // A new request replaces a pending one.
    void StartShow();
    void StartHide();

protected:
    // Reports to the manager: the screen is fully shown, or fully hidden.
    void OnShown();
    void OnHidden();
    // A subclass's own per-frame work, after the run and the request counter have advanced.
    virtual void AnimationUpdate() {}

private:
    // A stacked screen takes its not-yet-shown look before its first frame is drawn.
    void Start() final;
    void OnTweenerUpdate() final;
};
