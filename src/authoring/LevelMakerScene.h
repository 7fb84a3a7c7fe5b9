#pragma once
// The level maker's scene, "LevelMaker": its camera and picture in the world (laid out as the
// game screen lays out the unlifted picture, so recorded points are the game's), the tools'
// components, and the canvas with the name field, the solved picture, the message line, the
// three tool pages and the message box.
namespace engine {
class Engine;
class World;
}  // namespace engine

namespace LevelMakerScene {

void Register(engine::Engine& engine);
void BuildLevelMaker(engine::World& world);

}  // namespace LevelMakerScene
