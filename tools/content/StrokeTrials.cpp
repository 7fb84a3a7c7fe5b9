/*
 * Plays simulated fingers against a score function and tallies how many strokes reach a threshold.
 * Each random trial function builds a stroke generator and hands it to the shared loop in Try,
 * which seeds a fresh random source per trial, scores the stroke and counts it. TryTaps skips that
 * loop, since its strokes come from a fixed list. Nothing is kept between calls.
 */
#include "StrokeTrials.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "screens/GameDrawLayout.h"

namespace content {

namespace {

// `count` strokes, each made from a random source seeded by the picture, the kind and the trial.
template <typename MakeStroke>
Tally Try(const std::string& picture, TrialKind kind, std::uint64_t salt, int count,
          const MakeStroke& make, const StrokeScore& score, double threshold) {
    Tally tally;
    for (int i = 0; i < count; ++i) {
        // The seed hangs on the trial's index, not on earlier draws, so raising `count` leaves the
        // first trials as they were. Kind 2 with salt 1 and trial 3 gives 2000006 + 7919 + 3 =
        // 2007928. Changing a factor changes the strokes behind every tally.
        FingerRandom random(SeedOf(picture, static_cast<std::uint64_t>(kind) * 1000003 +
                                                salt * 7919 + static_cast<std::uint64_t>(i)));
        const auto s = score(make(random));
        // A stroke without a result still counts as tried, and a score equal to the threshold
        // passes.
        tally.Add(s && *s >= threshold);
    }
    return tally;
}

constexpr double BESIDE_SPREAD = std::numbers::pi / 6;  // either way off square across

const FingerStyle& StyleOf(TrialKind kind) {
    if (kind == TrialKind::Quick) return QUICK_STROKE;
    if (kind == TrialKind::Careful) return CAREFUL_STROKE;
    return ORDINARY_STROKE;
}

P2 Direction(FingerRandom& random) {
    const double angle = random.Between(0, 2 * std::numbers::pi);
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

std::string Tally::Percent() const {
    char text[32];
    // 59 passes of 60 print as "98.3 %"; an empty tally prints "0.0 %" because Rate returns 0 for
    // it.
    std::snprintf(text, sizeof text, "%.1f %%", 100 * Rate());
    return text;
}

Tally TryStrokes(const std::string& picture, TrialKind kind, const Polyline& path, int count,
                 const StrokeScore& score, double threshold, std::uint64_t salt) {
    const FingerStyle& style = StyleOf(kind);
    const auto make = [&](FingerRandom& random) { return SimulateStroke(path, style, random); };
    return Try(picture, kind, salt, count, make, score, threshold);
}

Tally TryScribbles(const std::string& picture, int count, const StrokeScore& score,
                   double threshold) {
    return Try(picture, TrialKind::Scribble, 0, count, Scribble, score, threshold);
}

Tally TryBeside(const std::string& picture, const Polyline& path, int count,
                const StrokeScore& score, double threshold) {
    // Beside an open part is across it: slid along itself, a straight part is only drawn a
    // little long at one end.
    const P2 chord = path.empty() ? P2{} : path.back() - path.front();
    const double across = std::atan2(chord.y, chord.x) + std::numbers::pi / 2;
    // A loop, an empty path or one whose ends meet has no direction to be across, so its shift may
    // point anywhere.
    const bool open = !IsClosed(path) && chord.Length() > 0;
    const auto make = [&](FingerRandom& random) {
        // For a part running along x, `across` is 90 degrees: the shift points between 60 and 120
        // degrees, or between 240 and 300 after the half turn.
        const double angle = open ? across + random.Between(-1, 1) * BESIDE_SPREAD +
                                        (random.Uniform() < 0.5 ? std::numbers::pi : 0)
                                  : random.Between(0, 2 * std::numbers::pi);
        const P2 shift = P2{std::cos(angle), std::sin(angle)} * BESIDE_DISTANCE;
        Polyline moved;
        for (P2 p : path) moved.push_back(p + shift);
        return SimulateStroke(moved, ORDINARY_STROKE, random);
    };
    return Try(picture, TrialKind::Beside, 0, count, make, score, threshold);
}

Tally TryRandomLines(const std::string& picture, int count, const StrokeScore& score,
                     double threshold) {
    const auto make = [](FingerRandom& random) {
        const double half = GameDrawLayout::PICTURE_SIZE / 2 - 0.6;
        const P2 centre{random.Between(-half, half), random.Between(-half, half)};
        // The draw is the whole length, so 3 puts each end 1.5 from the centre. Only the centre is
        // kept within `half`; the ends may lie beyond it.
        const P2 along = Direction(random) * (random.Between(1, 5) / 2);
        return SimulateStroke({centre - along, centre + along}, ORDINARY_STROKE, random);
    };
    return Try(picture, TrialKind::RandomLine, 0, count, make, score, threshold);
}

Tally TryTaps(const Polyline& path, const StrokeScore& score, double threshold) {
    Tally tally;
    for (const Polyline& tap : Taps(path)) {
        const auto s = score(tap);
        tally.Add(s && *s >= threshold);
    }
    return tally;
}

}  // namespace content
