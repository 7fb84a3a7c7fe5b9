#pragma once
// The scenes of the hint screens: "GetHint", "HintDialog" and "ReceiveItem".
namespace engine {
class Engine;
class World;
}  // namespace engine

namespace HintScenes {

void Register(engine::Engine& engine);
void BuildGetHint(engine::World& world);
void BuildHintDialog(engine::World& world);
void BuildReceiveItem(engine::World& world);

}  // namespace HintScenes
