/*
 * Converts between screen pixels and world points by way of the camera's local space: pixels
 * become -1..1 across the viewport, and HalfExtent scales that to world units at the given depth.
 * WorldToScreenPoint runs the same steps backwards, while the viewport and ray functions build on
 * ScreenToWorldPoint. Screen size is read on each call, so results follow a resize.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"

namespace render {
namespace {

// Half the view's width and height at a distance in front of the camera.
engine::Vec2 HalfExtent(const Camera& cam, float distance) {
    // An orthographic view ignores distance. With a field of view of 60 degrees, the half height
    // at distance 10 is tan(30°) * 10, about 5.77.
    float halfHeight = cam.orthographic
                           ? cam.orthographicSize
                           : std::tan(cam.fieldOfView * engine::DEG_TO_RAD * 0.5f) * distance;
    return {halfHeight * cam.aspect(), halfHeight};
}

}  // namespace

Camera* Camera::main() {
    auto cameras = engine::Engine::Current().world().FindObjectsOfType<Camera>();
    Camera* first = nullptr;
    for (Camera* c : cameras) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isMainCamera) return c;
        if (!first) first = c;
    }
    return first;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(device::Screen::width());
    float h = static_cast<float>(device::Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect px = pixelRect();
    // The fallback of 1 avoids dividing by a viewport height of zero.
    return px.height > 0 ? px.width / px.height : 1.0f;
}

engine::Vec3 Camera::ScreenToWorldPoint(engine::Vec3 screenPoint) const {
    Rect px = pixelRect();
    // In a full 1920 by 1080 viewport, x = 1440 gives 0.5; with orthographicSize 5 the half width
    // is about 8.89, so the point lies about 4.44 units along the camera's local x axis.
    float nx = px.width > 0 ? (screenPoint.x - px.x) / px.width * 2 - 1 : 0;
    float ny = px.height > 0 ? (screenPoint.y - px.y) / px.height * 2 - 1 : 0;
    engine::Vec2 half = HalfExtent(*this, screenPoint.z);
    engine::Vec3 local{nx * half.x, ny * half.y, screenPoint.z};
    const auto& t = transform();
    return t.position() + t.rotation() * local;
}

engine::Vec3 Camera::WorldToScreenPoint(engine::Vec3 worldPoint) const {
    const auto& t = transform();
    engine::Vec3 local = t.rotation().Inverse() * (worldPoint - t.position());
    engine::Vec2 half = HalfExtent(*this, local.z);
    Rect px = pixelRect();
    float nx = half.x != 0 ? local.x / half.x : 0;
    float ny = half.y != 0 ? local.y / half.y : 0;
    // z is returned unclamped and is negative behind the camera. In perspective the half extents
    // are negative there too, which mirrors x and y, so callers must check z before using them.
    return {px.x + (nx + 1) * 0.5f * px.width, px.y + (ny + 1) * 0.5f * px.height, local.z};
}

engine::Vec3 Camera::ViewportToWorldPoint(engine::Vec3 viewportPoint) const {
    Rect px = pixelRect();
    return ScreenToWorldPoint(
        {px.x + viewportPoint.x * px.width, px.y + viewportPoint.y * px.height, viewportPoint.z});
}

Ray Camera::ScreenPointToRay(engine::Vec2 screenPoint) const {
    // The ray starts on the near plane, not at the camera's position. Sampling two depths suits
    // both projections: the rays run parallel in orthographic and spread out in perspective.
    engine::Vec3 nearPoint = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane});
    engine::Vec3 farPoint = ScreenToWorldPoint({screenPoint.x, screenPoint.y, farClipPlane});
    engine::Vec3 dir = farPoint - nearPoint;
    float len = dir.Magnitude();
    // Equal clip planes give no direction to normalise, so world +z is used.
    return {nearPoint, len > 0 ? dir / len : engine::Vec3{0, 0, 1}};
}

}  // namespace render
