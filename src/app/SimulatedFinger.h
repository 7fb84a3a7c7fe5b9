#pragma once
// A finger driven by code, as the drivers (autoplay, replay) and tests play the real game: it
// touches the screen through the engine's touch input, one position per frame, so everything
// downstream (interface dispatcher, stroke capture, judges) sees what a player's finger makes.
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace app {

inline constexpr int SIMULATED_FINGER = 0;

// One frame per position (screen pixels, origin bottom left), then the lift, awaited by the
// caller's routine. Returns after the frame in which the finger went up.
engine::Routine PlayStroke(std::vector<engine::Vec2> positions);
// A press and release on one point: a click for the interface.
engine::Routine Tap(engine::Vec2 position);
// Frames until `done` holds, at most `maxFrames`; `reached` tells which.
engine::Routine WaitFrames(std::function<bool()> done, int maxFrames, bool* reached = nullptr);

// Points at most `step` apart along the polyline, its corners kept.
std::vector<engine::Vec2> Densify(const std::vector<engine::Vec2>& line, float step);

}  // namespace app
