#pragma once
// Drawing and hit testing of the canvases, which share one walk of each canvas's tree: depth
// first, an object's graphics before its children, later siblings over earlier ones, inactive
// branches skipped, canvas-group alpha multiplied down, masks clipping what lies below them.
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class World;
}
namespace render {
class Renderer;
}

namespace ui {

class Canvas;
class Graphic;

// Root canvases in drawing order: ascending sorting order, then creation order.
std::vector<Canvas*> RootCanvases(engine::World& world);

void DrawCanvases(engine::World& world, render::Renderer& renderer);

// The raycast-target graphic drawn topmost at the screen point (canvas groups that do not block
// touches, and masks, taken into account), or null.
Graphic* RaycastTopmost(engine::World& world, engine::Vec2 screenPoint);

}  // namespace ui
