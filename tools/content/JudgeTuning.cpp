/*
 * Searches for judge settings by scoring simulated strokes with the quick models, keeping the
 * settings in the JudgedPart it is given. TuneDotPath walks through radii and TuneGesture through
 * thresholds, and both accept a setting through the same pair of tests, RefusesWrongStrokes and
 * TakesOrdinaryStrokes. Wrong strokes are scored by a widened judge and right ones by a narrowed
 * judge, so an accepted setting has room on both sides. RefusesOrAdapts comes after tuning, since
 * it relies on the highestThreshold that TuneGesture leaves behind.
 */
#include "JudgeTuning.h"

#include <algorithm>
#include <cmath>

#include "JudgeModel.h"
#include "StrokeTrials.h"
#include "screens/GameDrawLayout.h"

namespace content {

namespace {

namespace L = GameDrawLayout;

constexpr double FINGER_STEP = 0.05;  // world units between two frames of a steady finger
// World units added to or taken from a dot-path radius. For gesture pictures only the sign of the
// slack counts, and GESTURE_SCORE_MARGIN sets the amount.
constexpr double MODEL_MARGIN = 0.03;
constexpr double GESTURE_SCORE_MARGIN = 0.03;
constexpr double RADIUS_STEP = 0.05;
constexpr double LIMIT_MARGIN = 0.6;  // world units around the part
constexpr int CLOSED_TEMPLATE_STARTS = 8;

bool Passes(const JudgedPart& p, const Polyline& finger, double slack) {
    return ModelScore(p, finger, slack) >= ThresholdOf(p);
}

// The strokes that must fail, drawn exactly: straight strokes across the card, and for dot-path
// pictures each line already drawn, both ways.
std::vector<Polyline> ExactWrongStrokes(const JudgedPart& p) {
    std::vector<Polyline> wrong;
    for (const Polyline& line : StraightStrokesAcross())
        wrong.push_back(FingerAlong(line, FINGER_STEP, 0));
    if (p.useV4)
        for (const Polyline& line : p.drawn)
            for (const Polyline& path : {line, Reversed(line)})
                wrong.push_back(FingerAlong(path, FINGER_STEP, 0));
    return wrong;
}

// One exact wrong stroke, scribble or tap that passes is enough to fail the setting, while strokes
// beside the part and traces have a small allowance. The exact strokes come first, so a hopeless
// setting is dropped before the simulated trials run.
bool RefusesWrongStrokes(const JudgedPart& p) {
    for (const Polyline& finger : ExactWrongStrokes(p))
        if (Passes(p, finger, MODEL_MARGIN)) return false;
    const StrokeScore wide = [&](const Polyline& f) { return ModelScore(p, f, MODEL_MARGIN); };
    if (TryScribbles(p.name, SCRIBBLE_TRIALS, wide, ThresholdOf(p)).passed > 0) return false;
    if (TryTaps(p.missing, wide, ThresholdOf(p)).passed > 0) return false;
    if (TryBeside(p.name, p.missing, BESIDE_TRIALS, wide, ThresholdOf(p)).passed > MAX_WRONG_PASSES)
        return false;
    if (!p.useV4) return true;
    // The allowance holds for each drawn line separately, so passes on one line are not offset by
    // refusals on another.
    for (std::size_t k = 0; k < p.drawn.size(); ++k)
        if (TryStrokes(p.name, TrialKind::Trace, p.drawn[k], TRACE_TRIALS, wide, ThresholdOf(p), k)
                .passed > MAX_TRACE_PASSES)
            return false;
    return true;
}

// The exact path must pass in both directions before the simulated hands are tried, each kind
// against its own minimum rate.
bool TakesOrdinaryStrokes(const JudgedPart& p) {
    const StrokeScore narrow = [&](const Polyline& f) { return ModelScore(p, f, -MODEL_MARGIN); };
    for (const Polyline& path : {p.missing, Reversed(p.missing)})
        if (!Passes(p, FingerAlong(path, FINGER_STEP, 0), -MODEL_MARGIN)) return false;
    return TryStrokes(p.name, TrialKind::Careful, p.missing, CAREFUL_TRIALS, narrow, ThresholdOf(p))
                   .Rate() >= MIN_ORDINARY_ACCEPTANCE &&
           TryStrokes(p.name, TrialKind::Ordinary, p.missing, ORDINARY_TRIALS, narrow,
                      ThresholdOf(p))
                   .Rate() >= MIN_ORDINARY_ACCEPTANCE &&
           TryStrokes(p.name, TrialKind::Quick, p.missing, QUICK_TRIALS, narrow, ThresholdOf(p))
                   .Rate() >= MIN_QUICK_ACCEPTANCE;
}

// The scores of simulated strokes of one kind, lowest first.
std::vector<double> SortedScores(const JudgedPart& p, TrialKind kind, int count) {
    std::vector<double> scores;
    const StrokeScore record = [&](const Polyline& f) -> std::optional<double> {
        scores.push_back(ModelScore(p, f, 0));
        return scores.back();
    };
    // Run for the scores that `record` collects; the returned result is not needed.
    TryStrokes(p.name, kind, p.missing, count, record, 0);
    std::sort(scores.begin(), scores.end());
    return scores;
}

// Takes a template through the same lift, projection and normalisation as a finger, but without
// the clamping and thinning of GesturePointsOf.
Polyline NormalisedOnScreen(const Polyline& world) {
    Polyline screen;
    for (P2 q : Densify(Lifted(world), 0.02)) screen.push_back(WorldToGesturePoint(q));
    return NormalizeGesture(screen);
}

}  // namespace

double ThresholdOf(const JudgedPart& p) {
    // A required score of practically zero selects the default. For a dot path of 60 points, 0.8
    // means 48 touched dots.
    if (p.scoreRequired > 0.0001) return p.scoreRequired;
    return p.useV4 ? 0.8 : 0.7;
}

double ModelScore(const JudgedPart& p, const Polyline& finger, double slack) {
    if (p.useV4) {
        // The floor of 0.05 keeps the radius positive however far the slack narrows it.
        DotPathModel model{Lifted(p.solution), std::max(0.05, p.radius + slack)};
        return model.Score(Lifted(finger));
    }
    const Polyline points = GesturePointsOf(Lifted(finger), p.limit);
    // Kept points are more than 10 pixels apart, so the eleven needed here mean over 100 pixels of
    // travel. A stroke refused here scores a plain 0, without the margin.
    if (points.size() <= 10 || !GestureAtPart(points, Lifted(p.missing))) return 0;
    // The margin shifts the score, not the threshold: a raw 0.78 becomes 0.81 under positive slack
    // and meets a threshold of 0.8.
    const double margin =
        slack > 0 ? GESTURE_SCORE_MARGIN : (slack < 0 ? -GESTURE_SCORE_MARGIN : 0);
    return GestureScore(NormalizeGesture(points), p.loaded) + margin;
}

bool TuneDotPath(JudgedPart& p) {
    p.useV4 = true;
    p.scoreRequired = 0;
    p.solution = ResampleEven(p.missing, 60);
    std::vector<double> radii;
    // Gives 0.60, 0.65 and so on to 0.90. The 1e-9 keeps the last step in despite the error that
    // repeated adding builds up, and the rounding removes that error from the values.
    for (double r = RADIUS_FLOOR; r <= RADIUS_CEILING + 1e-9; r += RADIUS_STEP)
        radii.push_back(std::round(r * 100) / 100);
    radii.push_back(RADIUS_LAST_RESORT);
    for (double r : radii) {
        p.radius = r;
        // If a wrong stroke already passes at 0.60, the search skips the wider radii and tries
        // 0.55 at once.
        if (!RefusesWrongStrokes(p)) {
            // Wider radii only let more through; the last resort may still do.
            if (r > RADIUS_LAST_RESORT) {
                p.radius = RADIUS_LAST_RESORT;
                return TakesOrdinaryStrokes(p) && RefusesWrongStrokes(p);
            }
            return false;
        }
        if (TakesOrdinaryStrokes(p)) return true;
    }
    return false;
}

bool TuneGesture(JudgedPart& p) {
    p.useV4 = false;
    const Box box = BoundsOf(p.missing);
    // A part 3 units wide gets a limit of 4.2, while one 0.5 wide would get 1.7 and is raised to
    // 2. The rectangle is stored unlifted, because LimitOnScreen adds the lift.
    const double width = std::max(box.Width() + 2 * LIMIT_MARGIN, 2.0);
    const double height = std::max(box.Height() + 2 * LIMIT_MARGIN, 2.0);
    p.limit = {std::round(L::WorldToCanvasX(static_cast<float>((box.minX + box.maxX) / 2))),
               std::round(L::WorldToCanvasY(static_cast<float>((box.minY + box.maxY) / 2))),
               std::round(width * L::CANVAS_UNITS_PER_WORLD),
               std::round(height * L::CANVAS_UNITS_PER_WORLD)};
    // A loop may be begun anywhere on it: templates start at several points, both ways round.
    p.templates.clear();
    const bool closed = IsClosed(p.missing);
    const int starts = closed ? CLOSED_TEMPLATE_STARTS : 1;
    const Polyline loop = Densify(p.missing, 0.02);
    for (int k = 0; k < starts; ++k) {
        Polyline path = p.missing;
        if (k > 0) {
            // With 400 loop points and 8 starts, k = 2 begins at point 100: points 100 to 399,
            // then 1 to 100. Point 0 is left out because the closed loop already ends there, and
            // ending on point 100 closes the path again.
            const std::size_t at =
                loop.size() * static_cast<std::size_t>(k) / static_cast<std::size_t>(starts);
            path.assign(loop.begin() + static_cast<std::ptrdiff_t>(at), loop.end());
            path.insert(path.end(), loop.begin() + 1,
                        loop.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        }
        p.templates.push_back(NormalisedOnScreen(path));
        p.templates.push_back(NormalisedOnScreen(Reversed(path)));
    }
    // The game normalises a template again when it reads it from its file, at the file's
    // precision; the second pass turns and stretches a template whose box is not square.
    p.loaded.clear();
    // ModelScore compares against `loaded`, so it must be complete before the scores below are
    // gathered.
    for (const Polyline& t : p.templates) {
        Polyline read;
        for (P2 q : t)
            read.push_back({std::round(q.x * 100000) / 100000, std::round(q.y * 100000) / 100000});
        p.loaded.push_back(NormalizeGesture(read));
    }
    // The highest threshold that ordinary and quick strokes still meet...
    const auto ordinary = SortedScores(p, TrialKind::Ordinary, ORDINARY_TRIALS);
    const auto quick = SortedScores(p, TrialKind::Quick, QUICK_TRIALS);
    // The number of strokes that may fail is also the index of the lowest sorted score that must
    // pass. If 200 strokes needed a rate of 0.75, 50 could fail and index 50 would hold the
    // deciding score.
    const std::size_t ordinaryFails =
        static_cast<std::size_t>(std::floor(ORDINARY_TRIALS * (1 - MIN_ORDINARY_ACCEPTANCE)));
    const std::size_t quickFails =
        static_cast<std::size_t>(std::floor(QUICK_TRIALS * (1 - MIN_QUICK_ACCEPTANCE)));
    // The margin comes off because TakesOrdinaryStrokes will score with it taken off. A deciding
    // score of 0.847 gives 0.817, rounded down to 0.81 so that the stroke still passes.
    p.highestThreshold = std::floor(100 * (std::min(ordinary[ordinaryFails], quick[quickFails]) -
                                           GESTURE_SCORE_MARGIN)) /
                         100;
    p.highestThreshold = std::min(p.highestThreshold, MAX_GESTURE_THRESHOLD);
    // ...and the lowest that refuses wrong strokes: the forgiving end is kept.
    for (double t = MIN_GESTURE_THRESHOLD; t <= p.highestThreshold + 1e-9; t += 0.01) {
        p.scoreRequired = std::round(t * 100) / 100;
        // A higher threshold can only turn away more ordinary strokes, so once wrong strokes are
        // refused there is no use in trying further. If the highest fair threshold lies below the
        // minimum, the loop does not run and tuning fails.
        if (RefusesWrongStrokes(p)) return TakesOrdinaryStrokes(p);
    }
    return false;
}

// Draws the other solution exactly and in its stored direction, against the widened judge.
bool Refuses(const JudgedPart& judge, const JudgedPart& other) {
    return !Passes(judge, FingerAlong(other.missing, FINGER_STEP, 0), MODEL_MARGIN);
}

bool RefusesOrAdapts(JudgedPart& judge, const JudgedPart& other) {
    if (Refuses(judge, other)) return true;
    if (judge.useV4) return false;
    const double score =
        ModelScore(judge, FingerAlong(other.missing, FINGER_STEP, 0), MODEL_MARGIN);
    // The score already includes the margin. A score of 0.723 becomes 0.733 and is rounded up to
    // 0.74, which puts the threshold clearly above the stroke it must refuse.
    const double raised = std::ceil((score + 0.01) * 100) / 100;
    if (raised > judge.highestThreshold) return false;
    // The raised threshold is tried on a copy, so a failed attempt leaves `judge` as it was.
    JudgedPart trial = judge;
    trial.scoreRequired = raised;
    if (!TakesOrdinaryStrokes(trial)) return false;
    judge.scoreRequired = raised;
    return true;
}

}  // namespace content
