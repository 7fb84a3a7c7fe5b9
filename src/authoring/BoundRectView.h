#pragma once
// The drawing-limit rectangle of a gesture picture, as the level maker shows it over the
// picture. It is placed as the game screen places it: centre and size in layout units (the game
// screen's canvas units, a hundred to a world unit, from its camera's centre, where the
// unlifted picture is centred) and a rotation in degrees; a negative size spans the other way.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

class BoundRectView : public engine::Component {
public:
    engine::Ref<render::LineRenderer> outline;
    engine::Ref<render::SpriteRenderer> fill;  // a one-unit square, stretched to the rectangle

    engine::Vec2 anchoredPosition;  // the centre
    engine::Vec2 size;
    float angleZ = 0;

    void Place(engine::Vec2 centre, engine::Vec2 rectSize, float angle);
    // The corners in world units of the unlifted picture plane, in drawing order.
    std::array<engine::Vec2, 4> WorldCorners() const;

private:
    void Show();
};
