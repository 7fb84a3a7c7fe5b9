#pragma once
// Authored motion for the clip player: keyframed curves of an object's position, scale and
// alpha. Each curve is linear between its keys and holds its end values outside them.
#include <string>
#include <vector>

namespace animation {

struct Keyframe {
    float time = 0;  // seconds from the clip's start
    float value = 0;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit Curve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    bool empty() const { return m_keys.empty(); }
    float endTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }

private:
    std::vector<Keyframe> m_keys;
};

// Position is the anchored position on interface elements (x, y) and the local position
// elsewhere; alpha is the CanvasGroup's.
enum class ClipProperty { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, Alpha };

struct ClipCurve {
    ClipProperty property;
    Curve curve;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetCurve(ClipProperty property, std::vector<Keyframe> keys);
    const std::vector<ClipCurve>& curves() const { return m_curves; }
    // The last key of any curve.
    float length() const;

private:
    std::string m_name;
    std::vector<ClipCurve> m_curves;
};

}  // namespace animation
