#pragma once
// Draws what the cameras see: every active camera by ascending depth, each clearing its viewport
// (when it clears) and drawing its drawables by sorting order, then creation order.
namespace engine {
class World;
}

namespace render {

class Renderer;

void DrawCameras(engine::World& world, Renderer& renderer);

}  // namespace render
