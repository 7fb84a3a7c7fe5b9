/*
 * Provides small independent helpers for random numbers, coloured text, persistent objects and
 * angles. The only state kept between their calls is the generator behind SharedRandom().
 */
#include "diagnostics/CommonFunctions.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace CommonFunctions {
namespace {

// Unity's Vector3.Angle: 0 for a zero vector.
float Angle(engine::Vec3 a, engine::Vec3 b) {
    const float denominator = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denominator < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(engine::Vec3::Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * engine::RAD_TO_DEG;
}

}  // namespace

int Random::Next(int minInclusive, int maxExclusive) {
    // An empty range gives its lower bound, as the distribution requires min <= max: Next(3, 3) is
    // 3, Next(0, 3) is 0 to 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_engine);
}

double Random::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
}

Random& SharedRandom() {
    static Random shared{std::random_device{}()};
    return shared;
}

// Brackets are replaced one by one without pairing, so an unmatched "[" leaves its colour open.
std::string HighlightText(const std::string& text, const std::string& color) {
    std::string result;
    for (char c : text) {
        if (c == '[')
            result += "<color=" + color + ">";
        else if (c == ']')
            result += "</color>";
        else
            result += c;
    }
    return result;
}

void SetRootThenDontDestroy(engine::GameObject& object) {
    object.transform().SetParent(nullptr);
    engine::Engine::Current().scenes().DontDestroyOnLoad(object);
}

// The side is chosen by whether `to` points towards negative x, whatever `from` is. From (0, 1,
// 0), (1, 0, 0) gives 90 and (-1, 0, 0) gives 360 - 90 = 270.
float GetAngle360(engine::Vec3 from, engine::Vec3 to) {
    const float angle = Angle(from, to);
    return Angle({1, 0, 0}, to) > 90 ? 360 - angle : angle;
}

}  // namespace CommonFunctions
