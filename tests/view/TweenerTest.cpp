#include "view/Tweener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"

namespace {

using Ease = Tweener::EaseType;

// f(value) of each curve on 0..1, worked out from the equations; a curve from start to end gives
// start + (end - start) * f(value).
struct EaseCase {
    Ease type;
    float value;
    double expected;
};

const std::vector<EaseCase> EASE_CASES = {
    {Ease::easeInQuad, 0, 0},
    {Ease::easeInQuad, 0.25f, 0.0625},
    {Ease::easeInQuad, 0.5f, 0.25},
    {Ease::easeInQuad, 1, 1},
    {Ease::easeOutQuad, 0, 0},
    {Ease::easeOutQuad, 0.25f, 0.4375},
    {Ease::easeOutQuad, 0.5f, 0.75},
    {Ease::easeOutQuad, 1, 1},
    {Ease::easeInOutQuad, 0, 0},
    {Ease::easeInOutQuad, 0.25f, 0.125},
    {Ease::easeInOutQuad, 0.5f, 0.5},
    {Ease::easeInOutQuad, 0.75f, 0.875},
    {Ease::easeInOutQuad, 1, 1},
    {Ease::easeInCubic, 0, 0},
    {Ease::easeInCubic, 0.5f, 0.125},
    {Ease::easeInCubic, 1, 1},
    {Ease::easeOutCubic, 0, 0},
    {Ease::easeOutCubic, 0.5f, 0.875},
    {Ease::easeOutCubic, 1, 1},
    {Ease::easeInOutCubic, 0, 0},
    {Ease::easeInOutCubic, 0.25f, 0.0625},
    {Ease::easeInOutCubic, 0.5f, 0.5},
    {Ease::easeInOutCubic, 0.75f, 0.9375},
    {Ease::easeInOutCubic, 1, 1},
    {Ease::easeInQuart, 0, 0},
    {Ease::easeInQuart, 0.5f, 0.0625},
    {Ease::easeInQuart, 1, 1},
    {Ease::easeOutQuart, 0, 0},
    {Ease::easeOutQuart, 0.5f, 0.9375},
    {Ease::easeOutQuart, 1, 1},
    {Ease::easeInOutQuart, 0, 0},
    {Ease::easeInOutQuart, 0.25f, 0.03125},
    {Ease::easeInOutQuart, 0.5f, 0.5},
    {Ease::easeInOutQuart, 0.75f, 0.96875},
    {Ease::easeInOutQuart, 1, 1},
    {Ease::easeInQuint, 0, 0},
    {Ease::easeInQuint, 0.5f, 0.03125},
    {Ease::easeInQuint, 1, 1},
    {Ease::easeOutQuint, 0, 0},
    {Ease::easeOutQuint, 0.5f, 0.96875},
    {Ease::easeOutQuint, 1, 1},
    {Ease::easeInOutQuint, 0, 0},
    {Ease::easeInOutQuint, 0.25f, 0.015625},
    {Ease::easeInOutQuint, 0.5f, 0.5},
    {Ease::easeInOutQuint, 1, 1},
    // 1 - cos(pi/4), sin(pi/4), (1 - cos(pi/4)) / 2
    {Ease::easeInSine, 0, 0},
    {Ease::easeInSine, 0.5f, 0.29289322},
    {Ease::easeInSine, 1, 1},
    {Ease::easeOutSine, 0, 0},
    {Ease::easeOutSine, 0.5f, 0.70710678},
    {Ease::easeOutSine, 1, 1},
    {Ease::easeInOutSine, 0, 0},
    {Ease::easeInOutSine, 0.25f, 0.14644661},
    {Ease::easeInOutSine, 0.5f, 0.5},
    {Ease::easeInOutSine, 1, 1},
    // Unclamped end points: 2^-10 at the start of the in-curve, 1 - 2^-10 at the end of the
    // out-curve, half of each for the in-out curve.
    {Ease::easeInExpo, 0, 0.0009765625},
    {Ease::easeInExpo, 0.5f, 0.03125},
    {Ease::easeInExpo, 1, 1},
    {Ease::easeOutExpo, 0, 0},
    {Ease::easeOutExpo, 0.5f, 0.96875},
    {Ease::easeOutExpo, 1, 0.9990234375},
    {Ease::easeInOutExpo, 0, 0.00048828125},
    {Ease::easeInOutExpo, 0.25f, 0.015625},
    {Ease::easeInOutExpo, 0.5f, 0.5},
    {Ease::easeInOutExpo, 1, 0.99951171875},
    // 1 - sqrt(3/4), sqrt(3/4), (1 - sqrt(3/4)) / 2
    {Ease::easeInCirc, 0, 0},
    {Ease::easeInCirc, 0.5f, 0.13397460},
    {Ease::easeInCirc, 1, 1},
    {Ease::easeOutCirc, 0, 0},
    {Ease::easeOutCirc, 0.5f, 0.86602540},
    {Ease::easeOutCirc, 1, 1},
    {Ease::easeInOutCirc, 0, 0},
    {Ease::easeInOutCirc, 0.25f, 0.06698730},
    {Ease::easeInOutCirc, 0.5f, 0.5},
    {Ease::easeInOutCirc, 1, 1},
    {Ease::linear, -0.5f, 0},
    {Ease::linear, 0, 0},
    {Ease::linear, 0.25f, 0.25},
    {Ease::linear, 1, 1},
    {Ease::linear, 1.5f, 1},
    // At 0.5: (sin(0.25625 pi) * 0.5^2.2 + 0.5) * 1.6; outside 0..1 the value is clamped.
    {Ease::spring, -1, 0},
    {Ease::spring, 0, 0},
    {Ease::spring, 0.5f, 1.0510158},
    {Ease::spring, 1, 1},
    {Ease::spring, 2, 1},
    // The out-curve at 0.5 sits just past the first bounce: 7.5625 (0.5 - 1.5/2.75)^2 + 0.75.
    {Ease::easeInBounce, 0, 0},
    {Ease::easeInBounce, 0.5f, 0.234375},
    {Ease::easeInBounce, 1, 1},
    {Ease::easeOutBounce, 0, 0},
    {Ease::easeOutBounce, 0.2f, 0.3025},
    {Ease::easeOutBounce, 0.5f, 0.765625},
    {Ease::easeOutBounce, 0.85f, 0.94515625},
    {Ease::easeOutBounce, 1, 1},
    {Ease::easeInOutBounce, 0, 0},
    {Ease::easeInOutBounce, 0.25f, 0.1171875},
    {Ease::easeInOutBounce, 0.5f, 0.5},
    {Ease::easeInOutBounce, 0.75f, 0.8828125},
    {Ease::easeInOutBounce, 1, 1},
    // s = 1.70158: 0.25 (0.5 (s + 1) - s); in-out s' = 1.525 s: 0.125 (0.5 (s' + 1) - s')
    {Ease::easeInBack, 0, 0},
    {Ease::easeInBack, 0.5f, -0.0876975},
    {Ease::easeInBack, 1, 1},
    {Ease::easeOutBack, 0, 0},
    {Ease::easeOutBack, 0.5f, 1.0876975},
    {Ease::easeOutBack, 1, 1},
    {Ease::easeInOutBack, 0, 0},
    {Ease::easeInOutBack, 0.25f, -0.0996818},
    {Ease::easeInOutBack, 0.5f, 0.5},
    {Ease::easeInOutBack, 0.75f, 1.0996818},
    {Ease::easeInOutBack, 1, 1},
    // Half-way the phase lands on sin(+-pi/6) or sin(-pi/2), times 2^-5.
    {Ease::easeInElastic, 0, 0},
    {Ease::easeInElastic, 0.5f, -0.015625},
    {Ease::easeInElastic, 1, 1},
    {Ease::easeOutElastic, 0, 0},
    {Ease::easeOutElastic, 0.5f, 1.015625},
    {Ease::easeOutElastic, 1, 1},
    {Ease::easeInOutElastic, 0, 0},
    {Ease::easeInOutElastic, 0.25f, -0.0078125},
    {Ease::easeInOutElastic, 0.5f, 0.5},
    {Ease::easeInOutElastic, 0.75f, 1.0078125},
    {Ease::easeInOutElastic, 1, 1},
};

TEST(TweenerEasing, KnownValuesOnTwoRanges) {
    struct Range {
        float start, end;
    };
    // The second range runs backwards from a non-zero start, which catches curves that forget
    // to offset by start or to scale by the distance.
    for (Range range : {Range{0, 1}, Range{2, -6}}) {
        for (const EaseCase& c : EASE_CASES) {
            const auto ease = Tweener::GetEasingFunction(c.type);
            const double want = range.start + (range.end - range.start) * c.expected;
            // Float arithmetic: a few ulps of the distance travelled.
            const double tolerance = 2e-6 * std::abs(range.end - range.start) + 1e-6;
            EXPECT_NEAR(ease(range.start, range.end, c.value), want, tolerance)
                << "ease " << static_cast<int>(c.type) << " at " << c.value << " on " << range.start
                << ".." << range.end;
        }
    }
}

TEST(TweenerEasing, ValuesOutsideTheEnumerationGiveLinear) {
    for (int value : {40, 32, -1})
        EXPECT_EQ(Tweener::GetEasingFunction(static_cast<Ease>(value)), &Tweener::linear) << value;
}

// Records what the run hands to the subclass.
class RecordingTweener : public Tweener {
public:
    void SetDuration(float seconds) { m_AnimationDuration = seconds; }
    void ApplyProgress(float progress) override { applied.push_back(progress); }
    void OnEndAnimation() override { endedAfter.push_back(applied.size()); }

    std::vector<float> applied;
    std::vector<std::size_t> endedAfter;  // how many progresses had been applied at each end
};

class TweenerRun : public ::testing::Test {
protected:
    TweenerRun() : engine(Config()) {
        tweener = &engine.world().CreateObject("Tween").AddComponent<RecordingTweener>();
        engine.Frame();
    }

    engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.clock = &clock;
        config.targetFrameRate = 0;
        return config;
    }

    // Moves real time to `seconds` since start and runs one frame there.
    void FrameAt(double seconds) {
        clock.Advance(static_cast<engine::Nanoseconds>(seconds * engine::NANOS_PER_SECOND) -
                      clock.Now());
        engine.Frame();
    }

    engine::ManualClock clock;
    engine::Engine engine;
    RecordingTweener* tweener = nullptr;
};

TEST_F(TweenerRun, ProgressFollowsRealTimeAndEndsExactlyAtOne) {
    tweener->SetDuration(0.15f);
    FrameAt(10.0);
    tweener->Play();
    FrameAt(10.075);
    FrameAt(10.4);  // well past the end: the last progress is 1, never above
    FrameAt(10.5);  // idle again: nothing more is applied

    ASSERT_EQ(tweener->applied.size(), 2u);
    EXPECT_NEAR(tweener->applied[0], 0.5f, 1e-5);
    EXPECT_EQ(tweener->applied[1], 1.0f);
    EXPECT_EQ(tweener->endedAfter, std::vector<std::size_t>{2});
    EXPECT_FALSE(tweener->isPlaying());
}

TEST_F(TweenerRun, ScaledTimeDoesNotSlowARun) {
    engine::Time::SetTimeScale(0);
    tweener->SetDuration(1);
    tweener->Play();
    FrameAt(0.25);
    ASSERT_EQ(tweener->applied.size(), 1u);
    EXPECT_NEAR(tweener->applied[0], 0.25f, 1e-5);
}

TEST_F(TweenerRun, PlayDuringARunRestartsFromZero) {
    tweener->SetDuration(1);
    tweener->Play();
    FrameAt(0.6);
    tweener->Play();
    FrameAt(1.2);  // 0.6 s into the second run; the first would have ended at 1.0
    ASSERT_EQ(tweener->applied.size(), 2u);
    EXPECT_NEAR(tweener->applied[1], 0.6f, 1e-5);
    EXPECT_TRUE(tweener->endedAfter.empty());
}

TEST_F(TweenerRun, StopWithAndWithoutCallback) {
    tweener->SetDuration(1);
    tweener->Play();
    tweener->Stop(false);
    FrameAt(0.5);
    EXPECT_TRUE(tweener->applied.empty());
    EXPECT_TRUE(tweener->endedAfter.empty());

    tweener->Play();
    tweener->Stop(true);
    EXPECT_EQ(tweener->endedAfter, std::vector<std::size_t>{0});
}

TEST_F(TweenerRun, ZeroDurationShowsTheEndAtOnce) {
    tweener->SetDuration(0);
    tweener->Play();
    FrameAt(0.0);
    ASSERT_EQ(tweener->applied.size(), 1u);
    EXPECT_EQ(tweener->applied[0], 1.0f);
    EXPECT_EQ(tweener->endedAfter, std::vector<std::size_t>{1});
}

}  // namespace
