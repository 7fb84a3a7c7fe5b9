#include "judging/Gesture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "judging/GestureLibrary.h"
#include "platform/engine/Log.h"

using engine::Vec2;

namespace {

constexpr float ONE_MINUS_PHI = 0.381966f;
constexpr float MIN_BOX_HEIGHT = 0.00001f;
// Distance given to a template that cannot be compared point by point.
constexpr float INVALID_TEMPLATE_DISTANCE = 999999.0f;

Vec2 Centroid(const std::vector<Vec2>& points) {
    Vec2 sum;
    for (Vec2 p : points) sum += p;
    return sum / static_cast<float>(points.size());
}

float PathLength(const std::vector<Vec2>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += Vec2::Distance(points[i - 1], points[i]);
    return length;
}

std::vector<Vec2> RotateBy(const std::vector<Vec2>& points, float radians) {
    const Vec2 c = Centroid(points);
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    std::vector<Vec2> rotated;
    rotated.reserve(points.size());
    for (Vec2 p : points) {
        const Vec2 d = p - c;
        rotated.push_back({d.x * cos - d.y * sin + c.x, d.x * sin + d.y * cos + c.y});
    }
    return rotated;
}

// Not shifted to the box's corner: the translation to the origin follows.
std::vector<Vec2> ScaleTo(const std::vector<Vec2>& points, float size) {
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    for (Vec2 p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // A flat stroke has no height to scale; its width is used as it is.
    const float width = maxX - minX;
    const bool flat = maxY - minY < MIN_BOX_HEIGHT;
    const float height = flat ? MIN_BOX_HEIGHT : maxY - minY;
    std::vector<Vec2> scaled;
    scaled.reserve(points.size());
    for (Vec2 p : points) {
        if (flat) engine::Log::Warning("bounding box height is too small, clamped to 0.00001");
        scaled.push_back({p.x * size / width, p.y * size / height});
    }
    return scaled;
}

std::vector<Vec2> TranslateTo(const std::vector<Vec2>& points, Vec2 target) {
    const Vec2 c = Centroid(points);
    std::vector<Vec2> moved;
    moved.reserve(points.size());
    for (Vec2 p : points) moved.push_back(p - c + target);
    return moved;
}

std::vector<float> Vectorize(const std::vector<Vec2>& points) {
    std::vector<float> vector;
    vector.reserve(points.size() * 2);
    float sum = 0;
    for (Vec2 p : points) {
        vector.push_back(p.x);
        vector.push_back(p.y);
        sum += p.x * p.x + p.y * p.y;
    }
    const float magnitude = std::sqrt(sum);
    for (float& v : vector) v /= magnitude;
    return vector;
}

// The stroke as the rotation search sees it: its centroid, and its points relative to it in
// two arrays of x and of y (rotating about the centroid leaves the centroid where it is).
struct CentredStroke {
    Vec2 centre;
    std::vector<float> dx, dy;
};

CentredStroke Centre(const std::vector<Vec2>& stroke) {
    CentredStroke centred{Centroid(stroke), {}, {}};
    centred.dx.reserve(stroke.size());
    centred.dy.reserve(stroke.size());
    for (Vec2 p : stroke) {
        centred.dx.push_back(p.x - centred.centre.x);
        centred.dy.push_back(p.y - centred.centre.y);
    }
    return centred;
}

// A template's points, laid out as the stroke's.
struct TemplatePoints {
    std::vector<float> x, y;
    void Assign(const std::vector<Vec2>& points) {
        x.resize(points.size());
        y.resize(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            x[i] = points[i].x;
            y[i] = points[i].y;
        }
    }
};

// The golden-section search below visits the same few angles for every template: which of
// them depends only on the comparisons made on the way. Their cosines and sines are computed
// once, in a tree whose node `k` has the children 2k + 1 (the lower probe won) and 2k + 2.
struct SearchStep {
    float cos = 1, sin = 0;  // of the probe this step evaluates
    bool last = false;       // the bracket is narrow enough after this step
};

struct SearchTree {
    SearchStep first, second;  // the two opening probes
    bool openingIsLast = false;
    std::vector<SearchStep> steps;  // node k: the step taken from the state after k's parent
};

constexpr int MAX_SEARCH_DEPTH = 16;  // 90 degrees narrow to 2 in 8 steps; a bound, not a rule

SearchStep StepAt(float radians, float a, float b) {
    return {std::cos(radians), std::sin(radians), !(std::fabs(b - a) > Gesture::ANGLE_PRECISION)};
}

void Grow(SearchTree& tree, std::size_t node, float a, float b, float x1, float x2, int depth) {
    if (depth >= MAX_SEARCH_DEPTH) return;
    if (tree.steps.size() < 2 * node + 3) tree.steps.resize(2 * node + 3);
    {  // the lower probe (x1) won: the bracket keeps its lower part
        const float nb = x2, nx2 = x1, nx1 = Gesture::PHI * a + ONE_MINUS_PHI * nb;
        tree.steps[2 * node + 1] = StepAt(nx1, a, nb);
        if (!tree.steps[2 * node + 1].last) Grow(tree, 2 * node + 1, a, nb, nx1, nx2, depth + 1);
    }
    {
        const float na = x1, nx1 = x2, nx2 = ONE_MINUS_PHI * na + Gesture::PHI * b;
        tree.steps[2 * node + 2] = StepAt(nx2, na, b);
        if (!tree.steps[2 * node + 2].last) Grow(tree, 2 * node + 2, na, b, nx1, nx2, depth + 1);
    }
}

const SearchTree& GoldenSectionTree() {
    static const SearchTree tree = [] {
        SearchTree t;
        const float a = -Gesture::ANGLE_RANGE, b = Gesture::ANGLE_RANGE;
        const float x1 = Gesture::PHI * a + ONE_MINUS_PHI * b;
        const float x2 = ONE_MINUS_PHI * a + Gesture::PHI * b;
        t.first = StepAt(x1, a, b);
        t.second = StepAt(x2, a, b);
        t.openingIsLast = t.first.last;
        if (!t.openingIsLast) Grow(t, 0, a, b, x1, x2, 0);
        return t;
    }();
    return tree;
}

// Four lanes at a time; the square roots are most of the work.
using Lanes = float __attribute__((vector_size(16)));

inline Lanes SquareRoot(Lanes v) {
#if defined(__SSE__)
    return _mm_sqrt_ps(v);
#elif defined(__ARM_NEON) && defined(__aarch64__)
    return std::bit_cast<Lanes>(vsqrtq_f32(std::bit_cast<float32x4_t>(v)));
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

inline Lanes Load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Mean point-to-point distance between the stroke rotated about its centroid and the template,
// over the stroke's points.
float DistanceAtAngle(const CentredStroke& stroke, const TemplatePoints& templ, float cos,
                      float sin) {
    const std::size_t n = stroke.dx.size();
    const float count = static_cast<float>(n);
    if (templ.x.size() < n) {
        engine::Log::Error("invalid points 2");
        return INVALID_TEMPLATE_DISTANCE / count;
    }
    const float cx = stroke.centre.x, cy = stroke.centre.y;
    const float* dx = stroke.dx.data();
    const float* dy = stroke.dy.data();
    const float* tx = templ.x.data();
    const float* ty = templ.y.data();
    Lanes sums{0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const Lanes x = Load(dx + i), y = Load(dy + i);
        const Lanes ex = x * cos - y * sin + cx - Load(tx + i);
        const Lanes ey = x * sin + y * cos + cy - Load(ty + i);
        sums += SquareRoot(ex * ex + ey * ey);
    }
    float sum = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    for (; i < n; ++i) {
        const float ex = dx[i] * cos - dy[i] * sin + cx - tx[i];
        const float ey = dx[i] * sin + dy[i] * cos + cy - ty[i];
        sum += std::sqrt(ex * ex + ey * ey);
    }
    return sum / count;
}

// Golden-section search over the stroke's rotation, as in the $1 paper.
float DistanceAtBestAngle(const CentredStroke& stroke, const TemplatePoints& templ) {
    const SearchTree& tree = GoldenSectionTree();
    float f1 = DistanceAtAngle(stroke, templ, tree.first.cos, tree.first.sin);
    float f2 = DistanceAtAngle(stroke, templ, tree.second.cos, tree.second.sin);
    if (tree.openingIsLast) return std::min(f1, f2);
    std::size_t node = 0;
    while (true) {
        if (f1 < f2) {
            node = 2 * node + 1;
            f2 = f1;
            f1 = DistanceAtAngle(stroke, templ, tree.steps[node].cos, tree.steps[node].sin);
        } else {
            node = 2 * node + 2;
            f1 = f2;
            f2 = DistanceAtAngle(stroke, templ, tree.steps[node].cos, tree.steps[node].sin);
        }
        if (tree.steps[node].last || 2 * node + 2 >= tree.steps.size()) break;
    }
    return std::min(f1, f2);
}

// Protractor's closed-form best rotation, on the unit vectors.
float OptimalCosineDistance(const std::vector<float>& templ, const std::vector<float>& stroke) {
    if (templ.size() < stroke.size()) {
        engine::Log::Error("invalid points 2");
        return INVALID_TEMPLATE_DISTANCE / static_cast<float>(stroke.size() / 2);
    }
    float a = 0;
    float b = 0;
    for (std::size_t i = 0; i + 1 < stroke.size(); i += 2) {
        a += templ[i] * stroke[i] + templ[i + 1] * stroke[i + 1];
        b += templ[i] * stroke[i + 1] - templ[i + 1] * stroke[i];
    }
    const float angle = std::atan(b / a);
    // Rounding can push the cosine of a perfect match just past 1, where acos has no value.
    const float cosine = std::clamp(a * std::cos(angle) + b * std::sin(angle), -1.0f, 1.0f);
    return std::acos(cosine);
}

}  // namespace

std::vector<Vec2> Gesture::Resample(std::vector<Vec2> points, int n) {
    if (points.empty()) return {};
    const std::size_t wanted = static_cast<std::size_t>(n);
    const float interval = PathLength(points) / static_cast<float>(n - 1);
    if (!(interval > 0)) return {points.front(), points.back()};

    std::vector<Vec2> resampled{points.front()};
    resampled.reserve(wanted);
    float walked = 0;  // since the last emitted point
    Vec2 previous = points.front();
    std::size_t i = 1;
    while (i < points.size() && resampled.size() < wanted) {
        const Vec2 current = points[i];
        const float d = Vec2::Distance(previous, current);
        if (walked + d >= interval) {
            const Vec2 q = previous + (current - previous) * ((interval - walked) / d);
            resampled.push_back(q);
            // q becomes the start of the rest of this segment.
            previous = q;
            walked = 0;
        } else {
            walked += d;
            previous = current;
            ++i;
        }
    }
    // Rounding can leave the walk one point short of the end (two, at worst).
    while (resampled.size() < wanted) resampled.push_back(points.back());
    return resampled;
}

Gesture::Gesture(std::vector<Vec2> points, std::string name) : Name(std::move(name)) {
    if (points.empty()) return;
    const Vec2 c = Centroid(points);
    IndicativeAngle = std::atan2(c.y - points.front().y, c.x - points.front().x);
    Points = Resample(std::move(points), NUMBER_OF_POINTS);
    Points = RotateBy(Points, -IndicativeAngle);
    Points = ScaleTo(Points, SQUARE_SIZE);
    Points = TranslateTo(Points, ORIGIN);
    Vector = Vectorize(Points);
}

Gesture::Gesture(std::vector<Vec2> points, bool /*useDrawDotWorldPos*/)
    : Points(Resample(std::move(points), NUMBER_OF_POINTS)) {}

Result Gesture::Recognize(const GestureLibrary& gestureLibrary, const Gesture*& recognizedGesture,
                          bool useProtractor) const {
    return Recognize(gestureLibrary.Library(), recognizedGesture, useProtractor);
}

Result Gesture::Recognize(const GestureLibrary& gestureLibrary, bool useProtractor) const {
    const Gesture* ignored = nullptr;
    return Recognize(gestureLibrary.Library(), ignored, useProtractor);
}

Result Gesture::Recognize(std::span<const Gesture> templates, const Gesture*& recognizedGesture,
                          bool useProtractor) const {
    recognizedGesture = nullptr;
    if (Points.size() <= 2) return {"Not enough points captured", 0};

    const CentredStroke centred = useProtractor ? CentredStroke{} : Centre(Points);
    TemplatePoints points;
    const Gesture* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Gesture& templ : templates) {
        if (!useProtractor) points.Assign(templ.Points);
        const float d = useProtractor ? OptimalCosineDistance(templ.Vector, Vector)
                                      : DistanceAtBestAngle(centred, points);
        // Strictly smaller: on a tie the earlier template stays. A NaN distance never wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = &templ;
        }
    }
    if (!best) return {"No match", 0};

    recognizedGesture = best;
    const float score = useProtractor ? 1.0f / bestDistance : 1.0f - bestDistance / HALF_DIAGONAL;
    return {best->Name, score};
}
