#pragma once
// The scene of the developer's stage list ("StageListThumbnail"): pages of twenty pictures,
// four across, with arrows to turn them.
namespace engine {
class Engine;
class World;
}  // namespace engine

namespace StageListThumbnailScene {

void Register(engine::Engine& engine);
void Build(engine::World& world);

}  // namespace StageListThumbnailScene
