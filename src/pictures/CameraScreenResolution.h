#pragma once
// Fits an orthographic camera to the screen's shape. The layout is made for a reference aspect
// (9:16) at a reference half-height; with `maintainWidth` the reference width stays visible on
// every screen (taller screens see more above and below), and with `onlyScaleThinnerScreen`
// screens wider than the reference keep the reference height instead (they see more at the
// sides), so the whole reference view is always on screen. The fit also keeps the reference view
// inside the safe area. `adaptPosition` says which edge of the view stays where the reference
// put it: 1 the top, -1 the bottom, 0 the centre (for height keeping: 1 the right, -1 the left).
//
// It can also shake its object: the offset starts at `shakeMargin` x `shakeTime` world units,
// swings five times a second along the direction and dies away linearly over `shakeTime`
// seconds of game time.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

class CameraScreenResolution : public engine::Component {
public:
    enum class CamState { still = 0, shaking = 1 };

    // Scene settings.
    engine::Vec2 referenceAspectRatio{9, 16};  // width, height
    float referenceOrthographicSize = 6.4f;
    bool maintainWidth = true;
    bool onlyScaleThinnerScreen = false;
    int adaptPosition = 0;
    float shakeMargin = 1;
    float shakeTime = 1;                   // seconds
    engine::Ref<render::Camera> m_Camera;  // unset: the camera on this object, else the main one
    bool updatePerFrame = false;           // refit every frame while still (resizable windows)

    // Set when created.
    float defaultWidth = 0;   // reference half-width
    float defaultHeight = 0;  // reference half-height
    engine::Vec3 CameraPos;   // the camera's position as the scene placed it

    // Run state.
    CamState camState = CamState::still;
    float timerShake = 0;
    engine::Vec3 shakeDirection;

    float ReferenceAspectRatio() const;
    void Init();
    void UpdatePosAndSize();
    void ShakeCam(engine::Vec3 initialDirection);
    // Reference aspect over the camera's aspect: above 1 on screens thinner than the reference.
    float GetScaleRatio() const;
    // The vertical move UpdatePosAndSize makes when keeping the width.
    float GetAdaptDelta() const;
    // The half-height that keeps the reference width visible (and inside the safe area).
    float GetOrthographicSize() const;
    void UpdateCam();

protected:
    void Awake() override { Init(); }
    void Update() override { UpdateCam(); }

private:
    float CameraAspect() const;
    float FittedOrthographicSize(bool onlyThinner) const;
};
