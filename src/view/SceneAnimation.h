#pragma once
// The base of the screens' transition animations. The manager asks for a show or a hide; the
// animation starts on the WAIT_ANIM_FRAME-th frame after the request (the screen's first frames
// are often slow while its content builds) and reports to the manager once the screen is fully
// shown or hidden. This base shows and removes a screen at once.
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
    void OnShown();
    void OnHidden();

protected:
    // A stacked screen takes its not-yet-shown look before its first frame is drawn.
    void Start() override;
    // Subclasses that override it call this first.
    void Update() override;
};
