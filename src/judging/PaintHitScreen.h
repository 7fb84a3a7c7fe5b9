#pragma once
// The surface-hit marker: where the finger's ray from the camera meets the picture plane
// (z = 0). It stands in for a surface-painting kit's screen-hit component; nothing is painted,
// and no judging depends on it.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"

class PaintHitScreen : public engine::Component {
public:
    engine::Ref<render::Camera> rayCamera;  // unset: the main camera
    float offset = 0;                       // along the hit normal, towards the camera
    float spacing = 0;                      // > 0: a finger going down raises onFingerHitBegin
    bool clearStates = false;

    // (finger screen x, finger screen y, 0) when a finger goes down.
    engine::Event<engine::Object*, engine::Vec3> onFingerHitBegin;
    // The hit point plus the hit normal times `offset`, every frame a finger touches.
    engine::Event<engine::Object*, engine::Vec3> onFingerHitUpdate;

    // Clears the painted surfaces; with nothing painted there is nothing to clear.
    void ClearAll(engine::Object* sender = nullptr);
    // Where the ray through a screen point meets the plane z = 0, if it does in front.
    std::optional<engine::Vec3> HitPoint(engine::Vec2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const render::Camera* CurrentCamera() const;
    void OnFingerDown(const input::Finger& finger);
    void OnFingerUpdate(const input::Finger& finger);

    engine::HandlerId m_downHandler = 0;
    engine::HandlerId m_updateHandler = 0;
};
