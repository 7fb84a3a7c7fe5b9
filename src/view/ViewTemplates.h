#pragma once
namespace engine {
class Engine;
}

// Registers the screen framework's object templates ("ManagerObject") with the engine's
// resource store. The app calls it at start-up.
void RegisterViewTemplates(engine::Engine& engine);
