#pragma once
namespace engine {
class Engine;
}

namespace app {

inline constexpr const char* FIRST_SCENE_NAME = "Main";

// Registers every scene and object template of the game with the engine.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace app
