#pragma once
// The screens around the game screen: the start-up screen "Main", the stage selection, the
// popups, and in development builds the stage list "StageListThumbnail".
#include <string>

namespace engine {
class Engine;
}

void RegisterMenuScenes(engine::Engine& engine);
// Whether the scene is one of them that opens through the screen manager (all but "Main").
bool IsMenuScreen(const std::string& name);
