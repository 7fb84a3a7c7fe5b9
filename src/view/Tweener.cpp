/*
 * Runs a timed animation and supplies the easing curves that shape it. Play records the start
 * time, each update turns the elapsed time into a progress for ApplyProgress, and the end goes
 * through Stop to OnEndAnimation. The curves are pure functions of start, end and a value from 0
 * to 1. Most first reduce end to the distance from start, so further down in them `end` means that
 * distance.
 */
#include "view/Tweener.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/engine/Time.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Makes the back curves swing about a tenth of the distance beyond their range.
constexpr float BACK_OVERSHOOT = 1.70158f;
// About 2.595. Each half of the in-out curve covers half the distance, and the larger factor keeps
// its swing at about a tenth of the whole.
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;
constexpr float ELASTIC_PERIOD = 0.3f;
// A quarter period puts the sine at -1 when value is 0, so easeOutElastic's swing there cancels
// the distance and the curve begins at start.
constexpr float ELASTIC_PHASE = ELASTIC_PERIOD / 4;

float Pow(float base, float exponent) {
    return std::pow(base, exponent);
}

}  // namespace

// Applies nothing yet: the first progress comes with the next UpdateProgress, so a caller that
// needs the starting look at once must set it.
void Tweener::Play() {
    m_IsPlaying = true;
    m_StartTime = engine::Time::RealtimeSinceStartup();
}

void Tweener::Stop(bool callback) {
    // Cleared before the callback, so OnEndAnimation may call Play and the new run survives.
    // Stopping does not move the progress to 1.
    m_IsPlaying = false;
    if (callback) OnEndAnimation();
}

void Tweener::UpdateProgress() {
    if (!m_IsPlaying) return;
    // With a duration of 0.25 s, 0.1 s elapsed gives progress 0.4. A late frame is held at exactly
    // 1, which matters because many curves do not clamp their input.
    const double elapsed = engine::Time::RealtimeSinceStartup() - m_StartTime;
    const bool done = elapsed >= m_AnimationDuration;
    // A zero duration has nothing to interpolate: it shows its end state at once.
    const float progress =
        done || m_AnimationDuration <= 0 ? 1.0f : static_cast<float>(elapsed / m_AnimationDuration);
    // The final state is applied before OnEndAnimation is called.
    ApplyProgress(progress);
    if (done) Stop(true);
}

Tweener::EasingFunction Tweener::GetEasingFunction(EaseType easeType) {
    // Indexed by the EaseType number, so the order must match the enumeration: linear sits at 21,
    // spring at 22. An entry left out would shift the later ones and leave a null pointer at the
    // end.
    static constexpr std::array<EasingFunction, 32> FUNCTIONS = {
        easeInQuad,     easeOutQuad,     easeInOutQuad,  easeInCubic, easeOutCubic,  easeInOutCubic,
        easeInQuart,    easeOutQuart,    easeInOutQuart, easeInQuint, easeOutQuint,  easeInOutQuint,
        easeInSine,     easeOutSine,     easeInOutSine,  easeInExpo,  easeOutExpo,   easeInOutExpo,
        easeInCirc,     easeOutCirc,     easeInOutCirc,  linear,      spring,        easeInBounce,
        easeOutBounce,  easeInOutBounce, easeInBack,     easeOutBack, easeInOutBack, easeInElastic,
        easeOutElastic, easeInOutElastic};
    const int index = static_cast<int>(easeType);
    if (index < 0 || index >= static_cast<int>(FUNCTIONS.size())) return linear;
    return FUNCTIONS[static_cast<std::size_t>(index)];
}

float Tweener::easeInQuad(float start, float end, float value) {
    end -= start;
    return end * value * value + start;
}

// From 0 to 10, value 0.5 gives 7.5, where easeInQuad gives 2.5.
float Tweener::easeOutQuad(float start, float end, float value) {
    end -= start;
    return -end * value * (value - 2) + start;
}

float Tweener::easeInOutQuad(float start, float end, float value) {
    // Doubling lets each half use a full curve. From 0 to 10, value 0.75 becomes 1.5, then 0.5
    // after the decrement, and gives 8.75.
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value + start;
    value--;
    return -end / 2 * (value * (value - 2) - 1) + start;
}

float Tweener::easeInCubic(float start, float end, float value) {
    end -= start;
    return end * value * value * value + start;
}

float Tweener::easeOutCubic(float start, float end, float value) {
    // Value now runs from -1 to 0, so its cube plus 1 rises from 0 to 1; an input of 0.5 gives
    // 0.875 of the distance.
    value--;
    end -= start;
    return end * (value * value * value + 1) + start;
}

float Tweener::easeInOutCubic(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value + start;
    // Shifts the second half to -1..0. At the join the bracket is -1 + 2 = 1, half the distance,
    // just where the first half ends.
    value -= 2;
    return end / 2 * (value * value * value + 2) + start;
}

float Tweener::easeInQuart(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value + start;
}

float Tweener::easeOutQuart(float start, float end, float value) {
    value--;
    end -= start;
    // An even power loses the sign of the shifted value, hence the negated form here where the
    // cubic and quintic curves add 1.
    return -end * (value * value * value * value - 1) + start;
}

float Tweener::easeInOutQuart(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value * value + start;
    value -= 2;
    return -end / 2 * (value * value * value * value - 2) + start;
}

float Tweener::easeInQuint(float start, float end, float value) {
    end -= start;
    return end * value * value * value * value * value + start;
}

float Tweener::easeOutQuint(float start, float end, float value) {
    value--;
    end -= start;
    return end * (value * value * value * value * value + 1) + start;
}

float Tweener::easeInOutQuint(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * value * value * value * value * value + start;
    value -= 2;
    return end / 2 * (value * value * value * value * value + 2) + start;
}

float Tweener::easeInSine(float start, float end, float value) {
    end -= start;
    // The cosine falls from 1 to 0 over a quarter turn, taking the result from start to end.
    return -end * std::cos(value * (PI / 2)) + end + start;
}

float Tweener::easeOutSine(float start, float end, float value) {
    end -= start;
    return end * std::sin(value * (PI / 2)) + start;
}

float Tweener::easeInOutSine(float start, float end, float value) {
    end -= start;
    return -end / 2 * (std::cos(PI * value) - 1) + start;
}

// The exponential curves keep Penner's form without clamping their end points: easeInExpo at 0
// is start + (end - start) * 2^-10, not start.
float Tweener::easeInExpo(float start, float end, float value) {
    end -= start;
    return end * Pow(2, 10 * (value - 1)) + start;
}

float Tweener::easeOutExpo(float start, float end, float value) {
    end -= start;
    // Begins exactly at start but stops 2^-10 of the distance short of end: from 0 to 1024, it
    // finishes at 1023.
    return end * (-Pow(2, -10 * value) + 1) + start;
}

float Tweener::easeInOutExpo(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return end / 2 * Pow(2, 10 * (value - 1)) + start;
    value--;
    return end / 2 * (-Pow(2, -10 * value) + 2) + start;
}

float Tweener::easeInCirc(float start, float end, float value) {
    end -= start;
    // Value must stay within -1..1, or the square root's argument turns negative and the result is
    // NaN.
    return -end * (std::sqrt(1 - value * value) - 1) + start;
}

float Tweener::easeOutCirc(float start, float end, float value) {
    value--;
    end -= start;
    return end * std::sqrt(1 - value * value) + start;
}

float Tweener::easeInOutCirc(float start, float end, float value) {
    value /= 0.5f;
    end -= start;
    if (value < 1) return -end / 2 * (std::sqrt(1 - value * value) - 1) + start;
    value -= 2;
    return end / 2 * (std::sqrt(1 - value * value) + 1) + start;
}

float Tweener::linear(float start, float end, float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    return start + (end - start) * value;
}

float Tweener::spring(float start, float end, float value) {
    // Needed for the power below: a negative base with the exponent 2.2 would give NaN.
    value = std::clamp(value, 0.0f, 1.0f);
    // The sine's swing is damped by a factor that reaches 0 at value 1, where the whole expression
    // becomes exactly 1.
    value = (std::sin(value * PI * (0.2f + 2.5f * value * value * value)) * Pow(1 - value, 2.2f) +
             value) *
            (1 + (1.2f * (1 - value)));
    return start + (end - start) * value;
}

float Tweener::easeInBounce(float start, float end, float value) {
    end -= start;
    // Plays easeOutBounce backwards in time and subtracts it from the distance, so the bounces
    // come first.
    return end - easeOutBounce(0, end, 1 - value) + start;
}

float Tweener::easeOutBounce(float start, float end, float value) {
    end -= start;
    // The factor 7.5625 is 2.75 squared, so this parabola reaches the full distance at 1 / 2.75,
    // the first impact.
    if (value < 1 / 2.75f) return end * (7.5625f * value * value) + start;
    if (value < 2 / 2.75f) {
        // Centres the next parabola on its lowest point, 0.75 of the distance; at either edge the
        // square adds 0.25 and it touches end again.
        value -= 1.5f / 2.75f;
        return end * (7.5625f * value * value + 0.75f) + start;
    }
    if (value < 2.5f / 2.75f) {
        value -= 2.25f / 2.75f;
        return end * (7.5625f * value * value + 0.9375f) + start;
    }
    // At value 1 the offset is 0.125 / 2.75, whose square term adds 0.015625 to 0.984375 and lands
    // on end.
    value -= 2.625f / 2.75f;
    return end * (7.5625f * value * value + 0.984375f) + start;
}

float Tweener::easeInOutBounce(float start, float end, float value) {
    end -= start;
    // Both halves run from 0 over the distance and are halved, with start added once at the end.
    if (value < 0.5f) return easeInBounce(0, end, value * 2) * 0.5f + start;
    return easeOutBounce(0, end, value * 2 - 1) * 0.5f + end * 0.5f + start;
}

float Tweener::easeInBack(float start, float end, float value) {
    end -= start;
    const float s = BACK_OVERSHOOT;
    // Negative until value passes s / (s + 1), about 0.63, so the result first moves away from
    // end.
    return end * value * value * ((s + 1) * value - s) + start;
}

float Tweener::easeOutBack(float start, float end, float value) {
    const float s = BACK_OVERSHOOT;
    end -= start;
    value -= 1;
    // The mirror of easeInBack: it passes end at about 0.37 and then settles back onto it.
    return end * (value * value * ((s + 1) * value + s) + 1) + start;
}

float Tweener::easeInOutBack(float start, float end, float value) {
    const float s = BACK_IN_OUT_OVERSHOOT;
    end -= start;
    value /= 0.5f;
    if (value < 1) return end / 2 * (value * value * ((s + 1) * value - s)) + start;
    value -= 2;
    return end / 2 * (value * value * ((s + 1) * value + s) + 2) + start;
}

// The elastic curves swing with the full distance as amplitude and land exactly on their ends.
float Tweener::easeInElastic(float start, float end, float value) {
    end -= start;
    // The formula alone would leave a small remainder of the swing here, about 0.0005 of the
    // distance.
    if (value == 0) return start;
    // By now end holds the distance, so this sum is the caller's end value.
    if (value == 1) return start + end;
    value -= 1;
    return -(end * Pow(2, 10 * value) *
             std::sin((value - ELASTIC_PHASE) * (2 * PI) / ELASTIC_PERIOD)) +
           start;
}

float Tweener::easeOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0) return start;
    if (value == 1) return start + end;
    return end * Pow(2, -10 * value) *
               std::sin((value - ELASTIC_PHASE) * (2 * PI) / ELASTIC_PERIOD) +
           end + start;
}

float Tweener::easeInOutElastic(float start, float end, float value) {
    end -= start;
    if (value == 0) return start;
    value /= 0.5f;
    // Value has been doubled, so 2 stands for an input of 1.
    if (value == 2) return start + end;
    value -= 1;
    const float wave = std::sin((value - ELASTIC_PHASE) * (2 * PI) / ELASTIC_PERIOD);
    // At the middle the wave is -1 and both branches give half the distance, so the curve has no
    // jump.
    if (value < 0) return -0.5f * (end * Pow(2, 10 * value) * wave) + start;
    return end * Pow(2, -10 * value) * wave * 0.5f + end + start;
}
