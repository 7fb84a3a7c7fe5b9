#pragma once
// The scenes of the game screen and what they use: "GameDraw" (a stage being played),
// "StageComingSoon" (after the last stage) and the solution-dot template "DrawDot". The layout
// is made for a 9:16 portrait screen (720 x 1280 canvas units) around GameDrawLayout's camera
// and picture; wider screens get more backdrop at the sides.
#include "platform/render/Color.h"

namespace engine {
class Engine;
class World;
class GameObject;
}  // namespace engine

namespace GameDrawScene {

// The live trace is magenta: no picture's answer colour comes near it, and it is not the
// soft red a wrong stroke flashes.
inline constexpr render::Color TRACE_COLOR = render::Color::FromBytes(210, 30, 150);
inline constexpr render::Color WRONG_COLOR = render::Color::FromBytes(244, 96, 88);
inline constexpr float TRACE_WIDTH = 0.32f;  // world units, about the pictures' line width

void Register(engine::Engine& engine);
void BuildGameDraw(engine::World& world);
void BuildStageComingSoon(engine::World& world);
void BuildDrawDot(engine::GameObject& root);

}  // namespace GameDrawScene
