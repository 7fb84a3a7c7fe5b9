#pragma once
// The rules both judges apply beyond their matching, in world units of the picture plane. The
// content tool's models of the judges call these same functions, so the content is planned
// against the rules the game plays by.
#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace StrokeRules {

// A dot-path stroke must travel at least this share of the dot path's length: a finger held
// still on a small part reaches every dot without tracing any of it.
inline constexpr float MIN_TRAVEL_SHARE = 0.6f;
// Its positions lie on average at most this far from the path (3.8 mm): a hand's wobble and
// landing errors stay well within it, the part drawn 7.5 mm beside it does not, even in a
// corridor wide enough for a quick stroke.
inline constexpr float MAX_MEAN_OFFSET = 0.4f;
// A hand does not stop dead at an end: positions up to this far past an open path's end
// (about 9 mm), along its direction and within the corridor's half-width of it, stay inside.
inline constexpr float END_RUN_ON = 0.8f;
// An end's direction is taken over this much of the path before it, so the last wiggle of a
// recorded line does not turn it.
inline constexpr float END_DIRECTION_SPAN = 0.3f;
// Ends this near each other make a loop, which has no end to run past.
inline constexpr float CLOSED_PATH_GAP = 0.15f;

// A gesture stroke's box centre lies at most this far from the missing part's (world units,
// 4.7 mm): a hand's wobble and landing errors stay within it, the part drawn 7.5 mm beside it
// does not.
inline constexpr float PLACE_TOLERANCE = 0.5f;
// Its box diagonal differs from the part's by at most this share of it, or this many world units
// on small parts, whose strokes are scaled most by where the finger lands.
inline constexpr float SIZE_TOLERANCE_SHARE = 0.35f;
inline constexpr float SIZE_TOLERANCE_MIN = 0.6f;

float PathLength(const std::vector<engine::Vec2>& path);
// The distance from a point to the nearest point of a path (a single point for a path of one).
float DistanceToPath(engine::Vec2 p, const std::vector<engine::Vec2>& path);

// An end of an open path and the unit direction the path leaves it by.
struct PathEnd {
    engine::Vec2 at;
    engine::Vec2 outward;
};
// Both ends of an open path; none for a loop or a path without length.
std::vector<PathEnd> EndsOf(const std::vector<engine::Vec2>& path);
// Whether a position lies on the run-on past this end: beyond it along its direction by at most
// END_RUN_ON, and strictly nearer than `halfWidth` to that line (z counts as sideways).
bool OnRunOn(engine::Vec3 position, const PathEnd& end, float halfWidth);

// Whether a gesture stroke lies at the missing part's place and is about its size, judged on
// their bounding boxes; both in the same world frame.
bool AtPlaceAndSize(const std::vector<engine::Vec2>& stroke, const std::vector<engine::Vec2>& part);

}  // namespace StrokeRules
