#include "pictures/AutoRotate.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

// Turning by small steps for minutes lets rounding stretch the quaternion; keep it a rotation.
engine::Quat Normalized(engine::Quat q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return length > 0 ? engine::Quat{q.x / length, q.y / length, q.z / length, q.w / length}
                      : engine::Quat::Identity();
}

}  // namespace

void AutoRotate::Update() {
    const engine::Quat turn =
        engine::Quat::AngleAxis(rotateSpeed * engine::Time::DeltaTime(), axisRotate);
    engine::Transform& t = transform();
    if (relativeSpace == Space::Self)
        t.SetLocalRotation(Normalized(t.localRotation() * turn));
    else
        t.SetRotation(Normalized(turn * t.rotation()));
}
