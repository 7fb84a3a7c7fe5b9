#pragma once
// The scene of the stage selection ("StageSelect"): the title, pages of twelve stage buttons
// (three across, four down) with arrows and the page number under them, the continue button, and
// the settings button, shown once the game has a settings screen.
namespace engine {
class Engine;
class World;
}  // namespace engine
namespace ui {
class RectTransform;
}

namespace StageSelectScene {

void Register(engine::Engine& engine);
void Build(engine::World& world);
// One page: twelve stage buttons, in reading order.
void BuildPage(ui::RectTransform& page);

}  // namespace StageSelectScene
