#pragma once
// A model of a player's finger drawing the missing part, so that every picture can be judged
// the way a child holding a phone draws: a smooth wobble, ends that land a little off, a stroke
// slightly larger or smaller and turned, a hand that speeds up and slows down, either direction,
// sampled at the game's 60 frames a second. Sizes are millimetres on a 68 mm wide phone showing
// the reference 540-pixel-wide screen (7.2 world units across).
#include <cstdint>
#include <string_view>

#include "Geometry.h"

namespace content {

inline constexpr double MM_PER_WORLD_UNIT = 68.0 / 7.2;

struct FingerStyle {
    double wobbleMinMm = 0, wobbleMaxMm = 0;  // peak sideways drift from the line
    double endErrorMm = 0;                    // each end lands within this distance
    double scaleSpread = 0;                   // drawn up to this much larger or smaller
    double rotationDegrees = 0;               // and turned by up to this much
    double minSpeedMm = 0, maxSpeedMm = 0;    // average speed along the stroke, mm/s
    double runOnMm = 0;  // the lift runs on past the end along its direction by up to this
};

// A slow stroke by a player who watches the line.
inline constexpr FingerStyle CAREFUL_STROKE{0.5, 1, 2, 0.04, 3, 20, 50};
// An attentive stroke at an everyday pace.
inline constexpr FingerStyle ORDINARY_STROKE{1, 2, 3, 0.06, 4, 40, 100};
// A casual, hurried stroke: a wider wobble, drawn two or three times as fast, and a hand that
// does not stop dead at the end but runs on a few millimetres.
inline constexpr FingerStyle QUICK_STROKE{2, 3, 3, 0.10, 6, 100, 200, 6};

// A small deterministic random source (the standard distributions differ between libraries,
// and the content must come out the same everywhere).
class FingerRandom {
public:
    explicit FingerRandom(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Uniform();  // [0, 1)
    double Between(double low, double high) { return low + (high - low) * Uniform(); }
    // A point in the disc of this radius, spread evenly over its area.
    P2 InDisc(double radius);

private:
    std::uint64_t m_state;
};

// A seed from a picture name and a purpose, so each picture's trials are its own.
std::uint64_t SeedOf(std::string_view picture, std::uint64_t purpose);

// The finger's position in each frame while it draws `path` (world units): the touch-down first,
// the lift last. A closed path is begun at a random point of its loop; a run-on past the end
// goes on round a loop, or straight on along an open path's last direction.
Polyline SimulateStroke(const Polyline& path, const FingerStyle& style, FingerRandom& random);

// A scribble over the card: a zig-zag of a few quick turns somewhere on the picture, the kind of
// stroke a player tries who has not seen what is missing.
Polyline Scribble(FingerRandom& random);

bool IsClosed(const Polyline& path);

// Where a finger that does not follow the line held still: at the middle of its box and half
// way along it, touched for a single frame and held for 0.2 s.
std::vector<Polyline> Taps(const Polyline& path);

}  // namespace content
