#pragma once
// Simulated players against a judge: how many of a picture's right strokes it takes and how many
// wrong ones it refuses. The planner runs these against its quick judge models to set each
// picture's radius and threshold; `check` runs the same strokes, from the same seeds, through
// the game's own judges.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "FingerModel.h"
#include "Geometry.h"

namespace content {

inline constexpr int CAREFUL_TRIALS = 60;
inline constexpr int ORDINARY_TRIALS = 60;
inline constexpr int QUICK_TRIALS = 60;
inline constexpr int SCRIBBLE_TRIALS = 12;
inline constexpr int TRACE_TRIALS = 4;  // finger-drawn traces of each line already drawn
inline constexpr int BESIDE_TRIALS = 8;
inline constexpr int RANDOM_LINE_TRIALS = 4;
inline constexpr int OTHER_STAGE_TRIALS = 6;  // other stages' parts, each drawn once
// The right shape drawn this far (world units, 7.5 mm) beside the part, any way off.
inline constexpr double BESIDE_DISTANCE = 0.8;

// What a picture needs of its judge: careful and ordinary strokes pass at least this often, quick
// ones this often; no wrong stroke drawn exactly passes, and finger-drawn wrong strokes at most
// this often.
inline constexpr double MIN_ORDINARY_ACCEPTANCE = 0.98;
inline constexpr double MIN_QUICK_ACCEPTANCE = 0.9;
// A finger-drawn trace of a line already drawn may pass at most this often (the trace then
// strays onto the missing part); the exact trace never passes.
inline constexpr int MAX_TRACE_PASSES = 1;
// Of a picture's finger-drawn parts beside it, or of other stages' parts, at most this passes.
inline constexpr int MAX_WRONG_PASSES = 1;

struct Tally {
    int passed = 0, tried = 0;
    void Add(bool pass) { passed += pass ? 1 : 0, ++tried; }
    Tally& operator+=(const Tally& o) {
        passed += o.passed, tried += o.tried;
        return *this;
    }
    double Rate() const { return tried > 0 ? static_cast<double>(passed) / tried : 0; }
    std::string Percent() const;
};

// The judge's score of a finger moving through these unlifted world points; nullopt when the
// judge raises no result at all.
using StrokeScore = std::function<std::optional<double>(const Polyline& finger)>;

// Which trials a picture's strokes come from (each picture and purpose has its own seeds).
enum class TrialKind : std::uint64_t {
    Ordinary = 1,
    Quick = 2,
    Scribble = 3,
    Trace = 4,
    Careful = 5,
    Beside = 6,
    RandomLine = 7,
    OtherStage = 8,
};

// Fingers along `path`: quick and careful trials in their own styles, the others ordinary.
Tally TryStrokes(const std::string& picture, TrialKind kind, const Polyline& path, int count,
                 const StrokeScore& score, double threshold, std::uint64_t salt = 0);
Tally TryScribbles(const std::string& picture, int count, const StrokeScore& score,
                   double threshold);
// Ordinary fingers along `path` moved BESIDE_DISTANCE in a direction of each trial's own: any
// way off a loop, across an open part (within 30 degrees, to either side).
Tally TryBeside(const std::string& picture, const Polyline& path, int count,
                const StrokeScore& score, double threshold);
// Ordinary fingers along straight lines of 1 to 5 units anywhere on the picture.
Tally TryRandomLines(const std::string& picture, int count, const StrokeScore& score,
                     double threshold);
// The taps of FingerModel's Taps on `path`.
Tally TryTaps(const Polyline& path, const StrokeScore& score, double threshold);

}  // namespace content
