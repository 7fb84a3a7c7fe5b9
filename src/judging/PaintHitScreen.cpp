/*
 * Turns finger events into marker events, listening to the shared input only between OnEnable and
 * OnDisable. A finger going down passes on raw screen coordinates, while each update casts a ray
 * from the current camera and stays silent when that ray misses the plane.
 */
#include "judging/PaintHitScreen.h"

#include <cmath>

#include "platform/engine/Engine.h"

void PaintHitScreen::OnEnable() {
    auto& in = engine::Input();
    m_downHandler = in.onFingerDown.Add([this](const input::Finger& f) { OnFingerDown(f); });
    m_updateHandler = in.onFingerUpdate.Add([this](const input::Finger& f) { OnFingerUpdate(f); });
}

void PaintHitScreen::OnDisable() {
    // At shutdown the engine may already be gone, and then there is no input left to remove the
    // handlers from.
    if (!engine::Engine::HasCurrent()) return;
    auto& in = engine::Input();
    in.onFingerDown.Remove(m_downHandler);
    in.onFingerUpdate.Remove(m_updateHandler);
}

void PaintHitScreen::ClearAll(engine::Object* /*sender*/) {}

const render::Camera* PaintHitScreen::CurrentCamera() const {
    if (const render::Camera* own = rayCamera.get()) return own;
    return render::Camera::main();
}

std::optional<engine::Vec3> PaintHitScreen::HitPoint(engine::Vec2 screenPoint) const {
    const render::Camera* camera = CurrentCamera();
    if (!camera) return std::nullopt;
    const render::Ray ray = camera->ScreenPointToRay(screenPoint);
    if (std::fabs(ray.direction.z) < 1e-6f) return std::nullopt;
    // Solves origin.z + t * direction.z = 0: from z = -10 with direction z = 1, t is 10. The test
    // above keeps near-parallel rays out of the division, and a negative t means the plane lies
    // behind the origin.
    const float distance = -ray.origin.z / ray.direction.z;
    if (distance < 0) return std::nullopt;
    return ray.GetPoint(distance);
}

void PaintHitScreen::OnFingerDown(const input::Finger& finger) {
    if (finger.startedOverGui) return;
    if (spacing > 0)
        onFingerHitBegin.Raise(this, {finger.screenPosition.x, finger.screenPosition.y, 0});
}

void PaintHitScreen::OnFingerUpdate(const input::Finger& finger) {
    if (finger.startedOverGui) return;
    const auto hit = HitPoint(finger.screenPosition);
    if (!hit) return;
    // The plane's normal facing the camera side the ray came from.
    const render::Camera* camera = CurrentCamera();
    // HitPoint returned a point, so the camera is not null here. With the camera at z = -10, side
    // is -1 and an offset of 0.5 puts the reported point at z = -0.5.
    const float side = camera->transform().position().z < 0 ? -1.0f : 1.0f;
    onFingerHitUpdate.Raise(this, *hit + engine::Vec3{0, 0, side} * offset);
}
