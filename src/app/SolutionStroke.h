#pragma once
// Where a finger goes to solve the stage on the live game screen, in screen pixels frame by
// frame: for a dot-path picture along its solution path, lifted as the dots are and seen
// through the game camera; for a gesture picture its first template, drawn across the middle of
// the drawing-limit rectangle.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

class GameDrawController;

namespace app {

// World units a steady finger moves between two frames.
inline constexpr float FINGER_STEP_WORLD = 0.05f;
// Share of the limit rectangle left free on each side by a drawn template.
inline constexpr float TEMPLATE_INSET = 0.2f;

// Empty when the screen has no picture, no judge or no solution.
std::vector<engine::Vec2> SolutionStroke(const GameDrawController& screen);

// A dot-path solution (unlifted world units) as screen positions `step` world units apart.
std::vector<engine::Vec2> DotPathOnScreen(const std::vector<engine::Vec2>& solution, float lift,
                                          const render::Camera& camera, float step);
// A normalised template ((x, -y) screen convention) drawn across the middle of `limit` (screen
// pixels), its bounding box inset by TEMPLATE_INSET on every side, `step` pixels apart.
std::vector<engine::Vec2> TemplateInRect(const std::vector<engine::Vec2>& normalised,
                                         const render::Rect& limit, float step);

}  // namespace app
