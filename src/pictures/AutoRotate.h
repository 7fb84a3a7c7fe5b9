#pragma once
// Turns its object steadily about an axis: `rotateSpeed` degrees per second of game time, about
// a world axis or, with `relativeSpace` Self, about the object's own axis.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class AutoRotate : public engine::Component {
public:
    enum class Space { World, Self };

    float rotateSpeed = -10;
    engine::Vec3 axisRotate{0, 0, 1};
    Space relativeSpace = Space::World;

protected:
    void Update() override;
};
