/*
 * Counts how many of a run of simulated strokes a judge passes. Each stroke has its own seed, made
 * from the picture, the kind of trial and the stroke's number, so any judge given the same
 * arguments meets the same strokes.
 */
#include "StrokeTrials.h"

#include <cstdio>

namespace content {

std::string Tally::Percent() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * Rate());
    return text;
}

Tally TryStrokes(const std::string& picture, TrialKind kind, const Polyline& path, int count,
                 const StrokeScore& score, double threshold, std::uint64_t salt) {
    const FingerStyle& style = kind == TrialKind::Quick ? QUICK_STROKE : ORDINARY_STROKE;
    Tally tally;
    for (int i = 0; i < count; ++i) {
        // The factors keep kinds and salts apart: Trace (4), salt 2, stroke 3 gives 4000012 +
        // 15838 + 3 = 4015853.
        FingerRandom random(SeedOf(picture, static_cast<std::uint64_t>(kind) * 1000003 +
                                                salt * 7919 + static_cast<std::uint64_t>(i)));
        const auto s = score(SimulateStroke(path, style, random));
        // No result still counts as tried, so it lowers the rate.
        tally.Add(s && *s >= threshold);
    }
    return tally;
}

Tally TryScribbles(const std::string& picture, int count, const StrokeScore& score,
                   double threshold) {
    Tally tally;
    for (int i = 0; i < count; ++i) {
        FingerRandom random(
            SeedOf(picture, static_cast<std::uint64_t>(TrialKind::Scribble) * 1000003 +
                                static_cast<std::uint64_t>(i)));
        const auto s = score(Scribble(random));
        tally.Add(s && *s >= threshold);
    }
    return tally;
}

}  // namespace content
