#pragma once
namespace engine {
class Engine;
}

// Registers the picture loader's object template ("StageResLoader") with the engine's resource
// store. The app calls it at start-up.
void RegisterPictureTemplates(engine::Engine& engine);
