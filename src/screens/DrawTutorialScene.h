#pragma once
// The game screen's drawing tutorial, as its scene sets it up: the definition, the hand that
// traces the solution, and the card over the prompt that tells the player to follow it.
#include "tutorial/TutorialData.h"

namespace engine {
class Engine;
class World;
class GameObject;
}  // namespace engine
namespace ui {
class RectTransform;
}
class GameDrawController;

namespace DrawTutorialScene {

inline constexpr const char* DIALOG_TEMPLATE = "Tutorial/DrawTutorialDialog";
// The fingertip in the hand picture, from its bottom left.
inline constexpr float FINGERTIP_X = 0.396f;
inline constexpr float FINGERTIP_Y = 0.867f;

TutorialData DrawTutorial();

// The hand and its trail in the world, and the marker on `prompt` whose card covers it.
void Build(engine::World& world, engine::GameObject& prompt, GameDrawController& controller);
void BuildDialog(engine::GameObject& root);
void Register(engine::Engine& engine);

}  // namespace DrawTutorialScene
