#pragma once
// The whole picture of a frame, the same in every backend: the cameras by depth with their
// sprites and lines, then the interface canvases by sorting order on top.
namespace engine {
class World;
}
namespace render {
class Renderer;
}

namespace backends {

void DrawFrame(engine::World& world, render::Renderer& renderer, int width, int height);

}  // namespace backends
