#pragma once
// The base of every screen's controller, on a root object of the screen's scene. The manager
// calls, in this order: OnActive(data) once the screen is on the stack and its canvas set up;
// OnShown() when it is fully visible; OnReFocus() each time the screen above it has closed;
// OnHidden() when it goes away. OnKeyBack() reaches the top screen when the back key is pressed
// outside transitions; by default it closes the screen. The other base versions do nothing, and
// a screen overrides any engine hook it likes: the manager does its own bookkeeping.
#include <any>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "view/IController.h"
#include "view/Manager.h"

class SceneAnimation;

class Controller : public engine::Component, public IController {
public:
    // Scene settings.
    engine::Ref<ui::Canvas> m_Canvas;      // none: the first canvas on this object or below
    engine::Ref<render::Camera> m_Camera;  // the screen's own camera, if it has one
    // The screen covers the display, so the one below may be switched off while it shows.
    bool FullScreen = false;
    engine::Ref<SceneAnimation> Animation;

    Manager::Request Data;                     // the request that opened this screen
    engine::Ref<engine::GameObject> m_Shield;  // the dimming backdrop of a stacked screen

    ui::Canvas* Canvas() const { return m_Canvas.get(); }
    render::Camera* Camera() const { return m_Camera.get(); }

    virtual void OnActive(const std::any& /*data*/) {}
    virtual void OnReFocus() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void OnKeyBack();

    // Ask for the screen's show or hide animation.
    void Show();
    void Hide();
    void CreateShield();
    void SetupCanvas(int sortingOrder);

    static constexpr const char* SHIELD_NAME = "Shield";

private:
    friend class Manager;
    // On arrival: finds the animation when the scene did not wire it; a screen without one gets
    // the plain SceneAnimation (shown and removed at once), as it could not open otherwise.
    void AttachAnimation();
};
