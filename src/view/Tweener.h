#pragma once
// The time driver under the framework's animations: turns real time since Play() into a progress
// from 0 to 1 over m_AnimationDuration and hands it to ApplyProgress every frame. Progress is
// recomputed from the start time each frame, so slow or skipped frames never stretch a run.
// Subclasses map the progress through one of the easing functions below (Penner's equations in
// the form start, end, value).
#include "platform/engine/Component.h"

class Tweener : public engine::Component {
public:
    using EasingFunction = float (*)(float start, float end, float value);

    enum class EaseType {
        easeInQuad = 0,
        easeOutQuad = 1,
        easeInOutQuad = 2,
        easeInCubic = 3,
        easeOutCubic = 4,
        easeInOutCubic = 5,
        easeInQuart = 6,
        easeOutQuart = 7,
        easeInOutQuart = 8,
        easeInQuint = 9,
        easeOutQuint = 10,
        easeInOutQuint = 11,
        easeInSine = 12,
        easeOutSine = 13,
        easeInOutSine = 14,
        easeInExpo = 15,
        easeOutExpo = 16,
        easeInOutExpo = 17,
        easeInCirc = 18,
        easeOutCirc = 19,
        easeInOutCirc = 20,
        linear = 21,
        spring = 22,
        easeInBounce = 23,
        easeOutBounce = 24,
        easeInOutBounce = 25,
        easeInBack = 26,
        easeOutBack = 27,
        easeInOutBack = 28,
        easeInElastic = 29,
        easeOutElastic = 30,
        easeInOutElastic = 31,
    };

    // Any value outside the enumeration gives linear.
    static EasingFunction GetEasingFunction(EaseType easeType);

    virtual void ApplyProgress(float /*progress*/) {}
    virtual void OnEndAnimation() {}
    // Starts a run, or restarts the current one from progress 0.
    virtual void Play();
    virtual void Stop(bool callback);
    virtual void UpdateProgress();

    bool isPlaying() const { return m_IsPlaying; }

    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float linear(float start, float end, float value);
    static float spring(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);

protected:
    // A subclass's own per-frame work, after the run has advanced; the run advances whatever a
    // subclass does here.
    virtual void OnTweenerUpdate() {}

    bool m_IsPlaying = false;
    float m_AnimationDuration = 0;
    // Seconds of real time since start; double, as a float loses milliseconds after a few hours.
    double m_StartTime = 0;

private:
    void Update() final {
        UpdateProgress();
        OnTweenerUpdate();
    }
};
