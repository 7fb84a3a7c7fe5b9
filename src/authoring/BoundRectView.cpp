/*
 * Holds a rectangle in layout units and redraws its outline and fill whenever Place changes it.
 * WorldCorners converts centre, size and angle to world corners, and Show feeds both renderers
 * from them; either renderer may be absent.
 */
#include "authoring/BoundRectView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "screens/GameDrawLayout.h"

namespace L = GameDrawLayout;

void BoundRectView::Place(engine::Vec2 centre, engine::Vec2 rectSize, float angle) {
    anchoredPosition = centre;
    size = rectSize;
    angleZ = angle;
    Show();
}

std::array<engine::Vec2, 4> BoundRectView::WorldCorners() const {
    const engine::Vec2 c{L::CAMERA_X + anchoredPosition.x / L::CANVAS_UNITS_PER_WORLD,
                         L::CAMERA_Y + anchoredPosition.y / L::CANVAS_UNITS_PER_WORLD};
    // Half the size in world units: at 100 units to one, a width of 300 gives 1.5.
    const engine::Vec2 half = size / (2 * L::CANVAS_UNITS_PER_WORLD);
    const float a = angleZ * engine::DEG_TO_RAD;
    const auto turned = [&](float x, float y) {
        return c +
               engine::Vec2{x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
    };
    return {turned(-half.x, half.y), turned(half.x, half.y), turned(half.x, -half.y),
            turned(-half.x, -half.y)};
}

void BoundRectView::Show() {
    const auto corners = WorldCorners();
    if (render::LineRenderer* line = outline.get()) {
        std::vector<engine::Vec3> loop;
        for (engine::Vec2 p : corners) loop.push_back({p.x, p.y, 0});
        // The first corner is repeated to close the outline.
        loop.push_back(loop.front());
        line->SetPositions(std::move(loop));
    }
    if (render::SpriteRenderer* sprite = fill.get()) {
        engine::Transform& t = sprite->transform();
        // Opposite corners average to the centre at any angle. The scale below drops the sign,
        // since a negative size covers the same area.
        const engine::Vec2 c = (corners[0] + corners[2]) / 2;
        t.SetPosition({c.x, c.y, 0});
        t.SetLocalEulerAngles({0, 0, angleZ});
        t.SetLocalScale({std::fabs(size.x) / L::CANVAS_UNITS_PER_WORLD,
                         std::fabs(size.y) / L::CANVAS_UNITS_PER_WORLD, 1});
    }
}
