#pragma once
// The scene of the start-up screen ("Main"): the game's title art over the warm backdrop and the
// loading bar, and the first scene's persistent services with this start's stage database
// update.
namespace engine {
class Engine;
class World;
}  // namespace engine

namespace MainScene {

void Register(engine::Engine& engine);
void Build(engine::World& world);

}  // namespace MainScene
