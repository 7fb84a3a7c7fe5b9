/*
 * Keeps a tilted limit rectangle in world units and tests screen points against it. Place stores
 * the centre, size and angle; ClampRect and ContainsScreenPoint turn them into pixels anew on each
 * call, so a moved or zoomed camera needs no new placement.
 */
#include "screens/GestureLimitArea.h"

#include <cmath>

#include "platform/ui/RectTransform.h"
#include "screens/GameDrawLayout.h"

namespace L = GameDrawLayout;

void GestureLimitArea::Place(engine::Vec2 anchoredPosition, engine::Vec2 size, float angleZ,
                             float liftWorldY) {
    // The lift is already in world units, so it is added after the division. At 100 canvas units
    // per world unit, y = 250 with a lift of 0.5 lands 3 units above CAMERA_Y.
    m_center = {L::CAMERA_X + anchoredPosition.x / L::CANVAS_UNITS_PER_WORLD,
                L::CAMERA_Y + anchoredPosition.y / L::CANVAS_UNITS_PER_WORLD + liftWorldY};
    m_size = size / L::CANVAS_UNITS_PER_WORLD;
    m_angle = angleZ;
    // The element itself, for the eye (debug drawing); judging reads the numbers above.
    if (auto* rect = dynamic_cast<ui::RectTransform*>(&transform())) {
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->sizeDelta = size;
        // Here the lift goes the other way, into canvas units: 0.5 becomes 50.
        rect->SetAnchoredPosition(
            {anchoredPosition.x, anchoredPosition.y + liftWorldY * L::CANVAS_UNITS_PER_WORLD});
        rect->SetLocalEulerAngles({0, 0, angleZ});
    }
}

const render::Camera* GestureLimitArea::CurrentCamera() const {
    if (const render::Camera* own = worldCamera.get()) return own;
    return render::Camera::main();
}

float GestureLimitArea::PixelsPerWorldUnit(const render::Camera& camera) const {
    const engine::Vec3 a = camera.WorldToScreenPoint({0, 0, 0});
    const engine::Vec3 b = camera.WorldToScreenPoint({0, 1, 0});
    // Subtracting the two projected points cancels the camera's position and leaves only its
    // scale.
    return b.y - a.y;
}

render::Rect GestureLimitArea::ClampRect() const {
    const render::Camera* camera = CurrentCamera();
    if (!camera) return {};
    const engine::Vec3 centre = camera->WorldToScreenPoint({m_center.x, m_center.y, 0});
    const float k = PixelsPerWorldUnit(*camera);
    const float w = m_size.x * k, h = m_size.y * k;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

bool GestureLimitArea::ContainsScreenPoint(engine::Vec2 screenPoint,
                                           const render::Camera* /*interfaceCamera*/) const {
    const render::Camera* camera = CurrentCamera();
    // Checked here too, because the empty rectangle ClampRect returns without a camera could still
    // contain a point.
    if (!camera) return false;
    const render::Rect r = ClampRect();
    const engine::Vec2 c = r.center();
    // Into the rectangle's own axes.
    const float a = -m_angle * engine::DEG_TO_RAD;
    const engine::Vec2 d = screenPoint - c;
    // Turning the offset back by the angle allows a plain box test. At 90 degrees, a point 10
    // pixels above the centre becomes (10, 0) and is measured against half the width.
    const engine::Vec2 local{d.x * std::cos(a) - d.y * std::sin(a),
                             d.x * std::sin(a) + d.y * std::cos(a)};
    return std::fabs(local.x) <= r.width / 2 && std::fabs(local.y) <= r.height / 2;
}
