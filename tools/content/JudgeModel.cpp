/*
 * Scores a finger stroke in two ways: against a corridor around a row of dots, and against gesture
 * templates. The dot score works directly on world positions. The gesture score compares point by
 * point, so stroke and templates must both have gone through NormalizeGesture first. The remaining
 * functions tie the two together by mapping gesture points back to the world for the place test
 * and by making artificial fingers to score.
 */
#include "JudgeModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "judging/StrokeRules.h"
#include "screens/GameDrawLayout.h"

namespace content {

namespace {

namespace L = GameDrawLayout;

std::vector<engine::Vec2> ToFloats(const Polyline& line) {
    std::vector<engine::Vec2> out;
    for (P2 p : line) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return out;
}

}  // namespace

double DotPathModel::Score(const Polyline& finger) const {
    if (finger.empty() || dots.empty()) return 0;
    const std::vector<engine::Vec2> path = ToFloats(dots);
    // Travel is tested first, so a tap, which has almost no length, scores 0 even where it touches
    // several dots.
    if (PathLength(finger) < StrokeRules::MIN_TRAVEL_SHARE * StrokeRules::PathLength(path))
        return 0;
    const std::vector<StrokeRules::PathEnd> ends = StrokeRules::EndsOf(path);
    const auto runsOn = [&](P2 p) {
        const engine::Vec3 at{static_cast<float>(p.x), static_cast<float>(p.y), 0};
        return std::any_of(ends.begin(), ends.end(), [&](const StrokeRules::PathEnd& end) {
            return StrokeRules::OnRunOn(at, end, static_cast<float>(radius));
        });
    };
    std::vector<bool> touched(dots.size(), false);
    double offsets = 0;
    for (P2 p : finger) {
        const double offset = DistanceToPolyline(p, dots);
        offsets += offset;
        // The offset is taken to the lines between the dots. With radius 0.5, a position exactly
        // 0.5 away already leaves the corridor, while a dot exactly 0.5 away still counts as
        // touched.
        if (offset >= radius && !runsOn(p)) return 0;
        // Dots may be touched in any order, so the score does not depend on the stroke's
        // direction.
        for (std::size_t i = 0; i < dots.size(); ++i)
            if (!touched[i] && Distance(p, dots[i]) <= radius) touched[i] = true;
    }
    // Positions forgiven as run-on still add their offsets to this mean.
    if (offsets / static_cast<double>(finger.size()) > StrokeRules::MAX_MEAN_OFFSET) return 0;
    return static_cast<double>(std::count(touched.begin(), touched.end(), true)) /
           static_cast<double>(dots.size());
}

namespace {

// Needs at least one point, as the sum is divided by the count.
P2 Centroid(const Polyline& points) {
    P2 sum{};
    for (P2 p : points) sum = sum + p;
    return sum * (1.0 / static_cast<double>(points.size()));
}

Polyline Rotate(const Polyline& points, double angle) {
    const P2 c = Centroid(points);
    const double cs = std::cos(angle), sn = std::sin(angle);
    Polyline out;
    for (P2 p : points) {
        const P2 d = p - c;
        out.push_back({d.x * cs - d.y * sn + c.x, d.x * sn + d.y * cs + c.y});
    }
    return out;
}

// Pairs points by index, so both lines need the same count, and a stroke drawn backwards is far
// from its own template.
double PathDistance(const Polyline& a, const Polyline& b) {
    const std::size_t n = std::min(a.size(), b.size());
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += Distance(a[i], b[i]);
    return sum / static_cast<double>(a.size());
}

// Golden-section search between -45 and 45 degrees. Each step keeps about 0.618 of the range, so
// 90 degrees falls below the 2 degree precision after eight steps. One of the two inner angles
// carries over with its distance, leaving one new rotation a step.
double DistanceAtBestAngle(const Polyline& stroke, const Polyline& templ) {
    const double phi = 0.618034;
    double a = -std::numbers::pi / 4, b = std::numbers::pi / 4;
    const double precision = 2 * std::numbers::pi / 180;
    double x1 = phi * a + (1 - phi) * b, x2 = (1 - phi) * a + phi * b;
    double f1 = PathDistance(Rotate(stroke, x1), templ);
    double f2 = PathDistance(Rotate(stroke, x2), templ);
    while (std::abs(b - a) > precision) {
        if (f1 < f2) {
            // The order matters: b must take the old x2 before x2 takes x1.
            b = x2, x2 = x1, f2 = f1;
            x1 = phi * a + (1 - phi) * b;
            f1 = PathDistance(Rotate(stroke, x1), templ);
        } else {
            a = x1, x1 = x2, f1 = f2;
            x2 = (1 - phi) * a + phi * b;
            f2 = PathDistance(Rotate(stroke, x2), templ);
        }
    }
    return std::min(f1, f2);
}

}  // namespace

Polyline NormalizeGesture(const Polyline& points) {
    if (points.size() < 2) return points;
    const P2 c = Centroid(points);
    const double angle = std::atan2(c.y - points[0].y, c.x - points[0].x);
    // Turning by the negative angle puts the line from the first point to the centroid along the x
    // axis.
    Polyline out = Rotate(ResampleEven(points, 60), -angle);
    Box box = BoundsOf(out);
    const double width = box.Width();
    // A straight stroke turned onto the x axis has almost no height, and the floor keeps the
    // division below finite.
    const double height = std::max(box.Height(), 0.00001);
    for (P2& p : out) p = {p.x * 250 / width, p.y * 250 / height};
    const P2 centre = Centroid(out);
    for (P2& p : out) p = p - centre;
    return out;
}

double GestureScore(const Polyline& stroke, const std::vector<Polyline>& templates) {
    if (stroke.size() <= 2 || templates.empty()) return 0;
    double best = 1e300;
    for (const Polyline& t : templates) best = std::min(best, DistanceAtBestAngle(stroke, t));
    // 176.7767 is half the diagonal of the 250 box. A mean distance of 35.36 gives 0.8, and a
    // distance above the half diagonal gives a negative score.
    return 1 - best / 176.7767;
}

P2 GesturePointToWorld(P2 point) {
    const double pixelsPerUnit = L::DEFAULT_SCREEN_HEIGHT / L::VIEW_HEIGHT;
    return {(point.x - L::DEFAULT_SCREEN_WIDTH / 2.0) / pixelsPerUnit + L::CAMERA_X,
            (-point.y - L::DEFAULT_SCREEN_HEIGHT / 2.0) / pixelsPerUnit + L::CAMERA_Y};
}

bool GestureAtPart(const Polyline& gesturePoints, const Polyline& liftedPart) {
    Polyline world;
    for (P2 p : gesturePoints) world.push_back(GesturePointToWorld(p));
    return StrokeRules::AtPlaceAndSize(ToFloats(world), ToFloats(liftedPart));
}

Polyline FingerAlong(const Polyline& path, double step, double wobble) {
    Polyline dense = Densify(path, step);
    if (wobble == 0 || dense.size() < 3) return dense;
    Polyline out;
    double walked = 0;
    for (std::size_t i = 0; i < dense.size(); ++i) {
        if (i > 0) walked += Distance(dense[i - 1], dense[i]);
        const P2 a = dense[i == 0 ? 0 : i - 1], b = dense[i == 0 ? 1 : i];
        P2 d = b - a;
        const double len = d.Length();
        // Two equal neighbouring points have no direction, so they get no sideways push instead of
        // a division by zero.
        const P2 normal = len > 0 ? P2{-d.y / len, d.x / len} : P2{0, 0};
        // The wave starts at zero and repeats about every 3 world units walked (2 pi / 2.1).
        out.push_back(dense[i] + normal * (wobble * std::sin(walked * 2.1)));
    }
    return out;
}

}  // namespace content
