#pragma once
// A camera looks along its local +z axis. Screen points are pixels with the origin at the
// bottom left of the screen; their z is the distance in front of the camera.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace render {

struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction;  // unit length
    engine::Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public engine::Component, public input::ScreenToWorld {
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height, in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};  // viewport, normalised
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    bool clearsBackground = true;
    float depth = 0;  // cameras draw from low to high depth
    bool isMainCamera = false;
    unsigned cullingMask = 0xFFFFFFFFu;  // bit n: draws drawables on layer n

    // The first active main camera, else the first active camera; null when there is none.
    static Camera* main();

    render::Rect pixelRect() const;
    float aspect() const;

    engine::Vec3 ScreenToWorldPoint(engine::Vec3 screenPoint) const override;
    engine::Vec3 WorldToScreenPoint(engine::Vec3 worldPoint) const;
    engine::Vec3 ViewportToWorldPoint(engine::Vec3 viewportPoint) const;
    Ray ScreenPointToRay(engine::Vec2 screenPoint) const;
};

}  // namespace render
