#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// The start-up screen (MainController::MAIN_SCENE_NAME).
inline constexpr const char* FIRST_SCENE_NAME = "Main";

// Registers every scene and object template of the game with the engine.
void RegisterGameScenes(engine::Engine& engine);

// The names of every scene RegisterGameScenes registers, sorted (registers them on an engine of
// its own, so it works before the game's engine exists).
std::vector<std::string> GameSceneNames();

// Whether the scene is a screen of the screen manager (opened with Manager::Load) rather than a
// developer scene loaded on its own.
bool IsScreenScene(const std::string& name);
// The screen a stacked screen (a popup, the result screen) is opened over when it is asked for
// at start (--scene); null for the others.
const char* ScreenUnder(const std::string& name);

}  // namespace app
