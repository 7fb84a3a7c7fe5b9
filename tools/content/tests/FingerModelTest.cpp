// The simulated players the judges are tuned with: a model that drew too neatly would pass
// pictures real fingers fail, one that scattered would make the check meaningless, and one that
// changed between runs would make the content differ from build to build.
#include <gtest/gtest.h>

#include <cmath>

#include "FingerModel.h"
#include "StrokeTrials.h"

namespace content {
namespace {

const Polyline LINE = {{-2, 0}, {2, 0}};  // 4 world units, about 38 mm

TEST(FingerModelTest, TheSameSeedDrawsTheSameStroke) {
    FingerRandom a(SeedOf("lucide/cat", 7)), b(SeedOf("lucide/cat", 7)), c(SeedOf("lucide/dog", 7));
    const Polyline first = SimulateStroke(LINE, ORDINARY_STROKE, a);
    EXPECT_EQ(first, SimulateStroke(LINE, ORDINARY_STROKE, b));
    EXPECT_NE(first, SimulateStroke(LINE, ORDINARY_STROKE, c));
}

struct StyleCase {
    const char* what;
    FingerStyle style;
};

TEST(FingerModelTest, StrokesStayWithinTheStylesErrorsAndTakeAHandsTime) {
    const double mm = 1 / MM_PER_WORLD_UNIT;
    for (const StyleCase& c :
         {StyleCase{"careful", CAREFUL_STROKE}, StyleCase{"ordinary", ORDINARY_STROKE},
          StyleCase{"quick", QUICK_STROKE}}) {
        int reversed = 0, ranOn = 0;
        double widest = 0;
        for (int i = 0; i < 200; ++i) {
            FingerRandom random(SeedOf(c.what, static_cast<std::uint64_t>(i)));
            const Polyline finger = SimulateStroke(LINE, c.style, random);
            // The ends land within the end error of the line's ends, one way round or the other;
            // the lift may run on past the end, straight on.
            const bool backwards = finger.front().x > 0;
            reversed += backwards ? 1 : 0;
            const P2 start = backwards ? LINE.back() : LINE.front();
            const P2 end = backwards ? LINE.front() : LINE.back();
            const P2 runOn = end + (end - start) * (c.style.runOnMm * mm / Distance(start, end));
            const double endError = c.style.endErrorMm * mm + 1e-9;
            EXPECT_LE(Distance(finger.front(), start), endError) << c.what;
            EXPECT_LE(DistanceToSegment(finger.back(), end, runOn), endError) << c.what;
            ranOn += Distance(finger.back(), end) > endError ? 1 : 0;
            // In between the hand drifts by the wobble, the end errors and a little of the
            // stroke's scale and turn, and no more.
            const double bound = (c.style.wobbleMaxMm + c.style.endErrorMm) * mm +
                                 2 * (c.style.scaleSpread + c.style.rotationDegrees * 0.0175);
            for (P2 p : finger) widest = std::max(widest, std::abs(p.y));
            EXPECT_LE(widest, bound) << c.what;
            // A 38 mm stroke takes the hand its time at the style's speeds, a frame apart,
            // plus the touch-down and the lift.
            const double lineMm = Distance(start, end) * MM_PER_WORLD_UNIT;
            EXPECT_GE(finger.size(), std::floor(lineMm / c.style.maxSpeedMm * 60)) << c.what;
            EXPECT_LE(finger.size(),
                      std::ceil((lineMm + c.style.runOnMm) / c.style.minSpeedMm * 60) + 2)
                << c.what;
        }
        EXPECT_GT(reversed, 60) << c.what << ": both directions are drawn";
        EXPECT_LT(reversed, 140) << c.what;
        EXPECT_GT(widest, c.style.wobbleMinMm * mm) << c.what << ": the hand does wobble";
        EXPECT_EQ(ranOn > 20, c.style.runOnMm > 0) << c.what << ": only a quick hand runs on";
    }
}

TEST(FingerModelTest, TapsTouchTheMiddleOfThePartForAFrameOrAFifthOfASecond) {
    const Polyline bend = {{0, 0}, {3, 0}, {3, 1}};  // its box's middle is off the line
    const std::vector<Polyline> taps = Taps(bend);
    ASSERT_EQ(taps.size(), 4u);
    for (std::size_t k = 0; k < taps.size(); ++k) {
        EXPECT_EQ(taps[k].size(), k % 2 == 0 ? 1u : 12u) << k;
        for (P2 p : taps[k]) EXPECT_EQ(p, taps[k].front()) << k << ": held still";
    }
    EXPECT_EQ(taps[0].front(), (P2{1.5, 0.5}));
    EXPECT_EQ(taps[2].front(), (P2{2, 0}));
}

TEST(FingerModelTest, AQuickHandIsSampledMoreSparselyThanAnOrdinaryOne) {
    std::size_t ordinary = 0, quick = 0;
    for (int i = 0; i < 100; ++i) {
        FingerRandom a(SeedOf("speed", static_cast<std::uint64_t>(i)));
        FingerRandom b(SeedOf("speed", static_cast<std::uint64_t>(i)));
        ordinary += SimulateStroke(LINE, ORDINARY_STROKE, a).size();
        quick += SimulateStroke(LINE, QUICK_STROKE, b).size();
    }
    EXPECT_GT(ordinary, 2 * quick);
}

TEST(FingerModelTest, ALoopIsBegunAnywhereOnIt) {
    Polyline loop;
    for (int k = 0; k <= 64; ++k) {
        const double a = 2 * 3.14159265358979 * k / 64;
        loop.push_back({2 * std::cos(a), 2 * std::sin(a)});
    }
    ASSERT_TRUE(IsClosed(loop));
    int rightHalf = 0;
    for (int i = 0; i < 100; ++i) {
        FingerRandom random(SeedOf("loop", static_cast<std::uint64_t>(i)));
        rightHalf += SimulateStroke(loop, ORDINARY_STROKE, random).front().x > 0 ? 1 : 0;
    }
    EXPECT_GT(rightHalf, 25);
    EXPECT_LT(rightHalf, 75);
    EXPECT_FALSE(IsClosed(LINE));
}

TEST(StrokeTrialsTest, TrialsCountWhatTheJudgeTakes) {
    // A judge that takes strokes ending to the right of the middle passes about half of them,
    // and one that raises nothing passes none.
    const StrokeScore rightward = [](const Polyline& f) -> std::optional<double> {
        return f.back().x > 0 ? 1.0 : 0.0;
    };
    const Tally half = TryStrokes("lucide/cat", TrialKind::Ordinary, LINE, 100, rightward, 0.5);
    EXPECT_EQ(half.tried, 100);
    EXPECT_GT(half.passed, 30);
    EXPECT_LT(half.passed, 70);
    const StrokeScore silent = [](const Polyline&) -> std::optional<double> {
        return std::nullopt;
    };
    EXPECT_EQ(TryScribbles("lucide/cat", 12, silent, 0).passed, 0);
    EXPECT_EQ(half.Percent(), std::to_string(half.passed) + ".0 %");
}

}  // namespace
}  // namespace content
