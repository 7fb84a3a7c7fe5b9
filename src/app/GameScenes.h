#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace app {

inline constexpr const char* FIRST_SCENE_NAME = "Main";

// Registers every scene and object template of the game with the engine.
void RegisterGameScenes(engine::Engine& engine);

// Whether the scene is a screen of the screen manager (opened with Manager::Load) rather than a
// developer scene loaded on its own.
bool IsScreenScene(const std::string& name);
// The screen a stacked screen (a popup, the result screen) is opened over when it is asked for
// at start (--scene); null for the others.
const char* ScreenUnder(const std::string& name);

}  // namespace app
