#pragma once
// The scene of the result screen, "Result": the solved picture on rays of light, the IQ figure,
// and the buttons that slide up after half a second.
namespace engine {
class Engine;
class World;
}  // namespace engine

namespace ResultScene {

void Register(engine::Engine& engine);
void BuildResult(engine::World& world);

}  // namespace ResultScene
