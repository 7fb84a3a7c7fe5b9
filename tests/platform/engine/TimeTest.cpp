#include <gtest/gtest.h>

#include <ctime>

#include "support/EngineFixture.h"

namespace {

class TimeTest : public testing_support::EngineTest {};

TEST_F(TimeTest, ManualClockStepsOneFramePerFrame) {
    Step(3);
    EXPECT_EQ(engine.time().frameCount, 3);
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 1.0 / 60, 1e-6);
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 2.0 / 60, 1e-6);
}

TEST_F(TimeTest, LongStallClampsScaledDeltaButNotRealTime) {
    Step();
    clock.AdvanceSeconds(5);  // the app came back from the background
    Step();
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 5 + 1.0 / 60, 1e-4);
    EXPECT_NEAR(engine.time().deltaTime, 1.0f / 3, 1e-6);
    engine::Time::SetTimeScale(0.5f);
    Step();
    EXPECT_NEAR(engine.time().deltaTime, 0.5 / 60, 1e-6);
}

// Run paces between frames, and not after the last one: the quit sequence follows at once.
TEST_F(TimeTest, RunWaitsBetweenFramesNotAfterTheLast) {
    engine.Run(3);
    EXPECT_EQ(engine.time().frameCount, 3);
    EXPECT_EQ(clock.Now(), 2 * (engine::NANOS_PER_SECOND / 60));  // two whole periods
}

TEST(SteadyClockTest, WaitsUntilTheDeadlineWithoutUsingTheProcessor) {
    engine::SteadyClock clock;
    const auto deadline = clock.Now() + 20'000'000;
    const std::clock_t cpuBefore = std::clock();
    clock.WaitUntil(deadline);
    EXPECT_GE(clock.Now(), deadline);
    // A spin would burn the whole wait; a sleep costs a sliver of it.
    EXPECT_LT(static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC, 0.010);
}

TEST(TimeStateTest, ClockGoingBackwardsGivesZeroDelta) {
    engine::TimeState t;
    t.BeginFrame(1'000'000'000, 0);
    t.BeginFrame(500'000'000, 0);
    EXPECT_EQ(t.unscaledDeltaTime, 0.0f);
    EXPECT_EQ(t.deltaTime, 0.0f);
    EXPECT_NEAR(t.realtimeSinceStartup, 1.0, 1e-9);
}

}  // namespace
