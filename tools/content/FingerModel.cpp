#include "FingerModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60;
constexpr double PATH_STEP = 0.02;     // world units between the points the finger follows
constexpr double TANGENT_SPAN = 0.25;  // the hand's sense of direction smooths corners
constexpr double WOBBLE_EASE = 0.1;    // share of the stroke over which the wobble sets in
constexpr double MIN_WAVE_MM = 15, MAX_WAVE_MM = 45;  // wavelengths of the wobble
constexpr double MM = 1 / MM_PER_WORLD_UNIT;
constexpr double HELD_SECONDS = 0.2;  // a touch held still before the lift

// Where along a polyline of these cumulative lengths the walked distance `s` lands.
P2 PointAt(const Polyline& line, const std::vector<double>& walked, double s) {
    if (s <= 0) return line.front();
    if (s >= walked.back()) return line.back();
    const auto it = std::upper_bound(walked.begin(), walked.end(), s);
    const std::size_t i = static_cast<std::size_t>(it - walked.begin());
    const double span = walked[i] - walked[i - 1];
    const double t = span > 0 ? (s - walked[i - 1]) / span : 0;
    return line[i - 1] + (line[i] - line[i - 1]) * t;
}

// Minimum-jerk progress: how far along a point-to-point reach the hand is at time share `tau`.
double MinimumJerk(double tau) {
    return tau * tau * tau * (10 - 15 * tau + 6 * tau * tau);
}

// Extends the walked path past its end by `length`: on round a loop, or straight on along the
// direction of its last stretch.
void RunOn(Polyline& path, bool closed, double length) {
    const std::size_t n = path.size();
    if (closed) {
        double added = 0;
        for (std::size_t i = 1; i < n && added < length; ++i) {
            added += Distance(path[i - 1], path[i]);
            path.push_back(path[i]);
        }
        return;
    }
    std::vector<double> walked(n, 0);
    for (std::size_t i = 1; i < n; ++i) walked[i] = walked[i - 1] + Distance(path[i - 1], path[i]);
    const P2 end = path.back();
    const P2 d = end - PointAt(path, walked, walked.back() - TANGENT_SPAN);
    const double len = d.Length();
    if (len <= 0) return;
    for (double s = PATH_STEP; s < length + PATH_STEP / 2; s += PATH_STEP)
        path.push_back(end + d * (std::min(s, length) / len));
}

}  // namespace

double FingerRandom::Uniform() {
    // splitmix64: small, fast and the same on every platform.
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

P2 FingerRandom::InDisc(double radius) {
    const double r = radius * std::sqrt(Uniform());
    const double angle = 2 * std::numbers::pi * Uniform();
    return {r * std::cos(angle), r * std::sin(angle)};
}

std::uint64_t SeedOf(std::string_view picture, std::uint64_t purpose) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (char c : picture) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash ^ (purpose * 0xD6E8FEB86659FD93ull);
}

bool IsClosed(const Polyline& path) {
    return path.size() > 2 && Distance(path.front(), path.back()) < 0.15 && PathLength(path) > 1;
}

Polyline SimulateStroke(const Polyline& input, const FingerStyle& style, FingerRandom& random) {
    Polyline path = Densify(input, PATH_STEP);
    if (path.size() < 2) return path;
    if (IsClosed(input)) {
        const std::size_t start =
            static_cast<std::size_t>(random.Uniform() * static_cast<double>(path.size() - 1));
        Polyline loop(path.begin() + static_cast<std::ptrdiff_t>(start), path.end());
        loop.insert(loop.end(), path.begin() + 1,
                    path.begin() + static_cast<std::ptrdiff_t>(start) + 1);
        path = std::move(loop);
    }
    if (random.Uniform() < 0.5) std::reverse(path.begin(), path.end());
    if (style.runOnMm > 0) RunOn(path, IsClosed(input), random.Uniform() * style.runOnMm * MM);
    std::vector<double> walked(path.size(), 0);
    for (std::size_t i = 1; i < path.size(); ++i)
        walked[i] = walked[i - 1] + Distance(path[i - 1], path[i]);
    const double length = walked.back();

    // The whole stroke comes out a little larger or smaller and turned about its middle...
    const Box box = BoundsOf(path);
    const P2 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    const double scale = 1 + style.scaleSpread * random.Between(-1, 1);
    const double turn = style.rotationDegrees * random.Between(-1, 1) * std::numbers::pi / 180;
    const double cs = std::cos(turn), sn = std::sin(turn);
    auto distort = [&](P2 p) {
        const P2 d = (p - centre) * scale;
        return centre + P2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    };
    // ...while its ends land within the end error of where they belong.
    const double mm = MM;
    const P2 startFix = path.front() + random.InDisc(style.endErrorMm * mm) - distort(path.front());
    const P2 endFix = path.back() + random.InDisc(style.endErrorMm * mm) - distort(path.back());

    // A smooth sideways wobble: three slow waves of random length and phase.
    const double amplitude = random.Between(style.wobbleMinMm, style.wobbleMaxMm) * mm;
    double waveLength[3], phase[3], weight[3];
    for (int k = 0; k < 3; ++k) {
        waveLength[k] = random.Between(MIN_WAVE_MM, MAX_WAVE_MM) * mm;
        phase[k] = random.Between(0, 2 * std::numbers::pi);
        weight[k] = random.Between(0.5, 1);
    }
    auto waves = [&](double s) {
        double sum = 0;
        for (int k = 0; k < 3; ++k)
            sum += weight[k] * std::sin(2 * std::numbers::pi * s / waveLength[k] + phase[k]);
        const double u = length > 0 ? s / length : 0;
        return sum * std::clamp(std::min(u, 1 - u) / WOBBLE_EASE, 0.0, 1.0);
    };
    // The amplitude is the largest drift of this stroke, wherever along it that falls.
    double peak = 1e-9;
    for (double s = 0; s <= length; s += PATH_STEP) peak = std::max(peak, std::abs(waves(s)));
    auto wobble = [&](double s) { return amplitude * waves(s) / peak; };

    const double speed = random.Between(style.minSpeedMm, style.maxSpeedMm) * mm;
    const double duration = std::max(2 * FRAME_SECONDS, length / speed);
    std::vector<double> times{0};
    for (double t = random.Uniform() * FRAME_SECONDS; t < duration; t += FRAME_SECONDS)
        if (t > 0) times.push_back(t);
    times.push_back(duration);

    Polyline finger;
    for (double t : times) {
        const double s = length * MinimumJerk(t / duration);
        const double u = length > 0 ? s / length : 0;
        P2 tangent = PointAt(path, walked, std::min(length, s + TANGENT_SPAN)) -
                     PointAt(path, walked, std::max(0.0, s - TANGENT_SPAN));
        const double tl = tangent.Length();
        const P2 normal = tl > 0 ? P2{-tangent.y / tl, tangent.x / tl} : P2{0, 0};
        finger.push_back(distort(PointAt(path, walked, s)) + startFix * (1 - u) + endFix * u +
                         normal * wobble(s));
    }
    return finger;
}

std::vector<Polyline> Taps(const Polyline& path) {
    if (path.empty()) return {};
    const Box box = BoundsOf(path);
    std::vector<double> walked(path.size(), 0);
    for (std::size_t i = 1; i < path.size(); ++i)
        walked[i] = walked[i - 1] + Distance(path[i - 1], path[i]);
    std::vector<Polyline> taps;
    const int heldFrames = static_cast<int>(std::round(HELD_SECONDS / FRAME_SECONDS));
    for (P2 at : {P2{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2},
                  PointAt(path, walked, walked.back() / 2)}) {
        taps.push_back({at});
        taps.push_back(Polyline(static_cast<std::size_t>(heldFrames), at));
    }
    return taps;
}

Polyline Scribble(FingerRandom& random) {
    const P2 centre{random.Between(-1.8, 1.8), random.Between(-1.8, 1.8)};
    const double angle = random.Between(0, std::numbers::pi);
    const double width = random.Between(1.5, 3.5), height = random.Between(0.8, 2.5);
    const int legs = 4 + static_cast<int>(random.Uniform() * 5);
    const P2 along{std::cos(angle), std::sin(angle)}, across{-along.y, along.x};
    Polyline path;
    for (int i = 0; i <= legs; ++i) {
        const double x = width * (static_cast<double>(i) / legs - 0.5);
        const double y = height * (i % 2 == 0 ? -0.5 : 0.5);
        path.push_back(centre + along * x + across * y);
    }
    return SimulateStroke(path, QUICK_STROKE, random);
}

}  // namespace content
