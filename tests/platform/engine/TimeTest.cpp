#include <gtest/gtest.h>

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

TEST(TimeStateTest, ClockGoingBackwardsGivesZeroDelta) {
    engine::TimeState t;
    t.BeginFrame(1'000'000'000, 0);
    t.BeginFrame(500'000'000, 0);
    EXPECT_EQ(t.unscaledDeltaTime, 0.0f);
    EXPECT_EQ(t.deltaTime, 0.0f);
    EXPECT_NEAR(t.realtimeSinceStartup, 1.0, 1e-9);
}

}  // namespace
