/*
 * Runs coroutines on a host component and steps the engine by hand to see in which frame each one
 * resumes. A routine runs inside StartRoutine up to its first wait, and later parts run during
 * Step, so the tests count frames through a trace or a counter passed in by reference. They also
 * cover what ends a routine: a stop, an exception, or the deactivation or destruction of its
 * owner.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;

class Host : public engine::Component {};

class RoutineTest : public testing_support::EngineTest {
protected:
    Host& host = world.CreateObject("host").AddComponent<Host>();
    std::vector<std::string> trace;
    // Steps until real time reaches the given second, counted from startup and not from the call.
    // The slack of 1e-9 keeps a rounding error from costing an extra frame.
    void StepTo(double seconds) {
        while (engine.time().realtimeSinceStartup + 1e-9 < seconds) Step();
    }
};

TEST_F(RoutineTest, RunsAtOnceUntilTheFirstWaitThenOncePerFrame) {
    host.StartRoutine([](std::vector<std::string>& t) -> Routine {
        t.push_back("begin");
        co_await NextFrame();
        t.push_back("second");
        co_await NextFrame();
        t.push_back("third");
    }(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"}));
    Step();
    EXPECT_EQ(trace.back(), "second");
    Step();
    EXPECT_EQ(trace.back(), "third");
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    bool scaledDone = false, realDone = false;
    host.StartRoutine([](bool& done) -> Routine {
        co_await WaitForSeconds(0.5);
        done = true;
    }(scaledDone));
    host.StartRoutine([](bool& done) -> Routine {
        co_await WaitForSecondsRealtime(0.5);
        done = true;
    }(realDone));
    // Both waits have begun by now, so the change of scale has to affect a wait that is already
    // running.
    engine::Time::SetTimeScale(0);
    StepTo(1.0);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    engine::Time::SetTimeScale(1);
    StepTo(1.6);
    EXPECT_TRUE(scaledDone);
}

// Coroutine lambdas must not capture: the closure dies before the routine resumes. State is
// passed in as parameters instead, which the coroutine frame keeps.
Routine Child(std::vector<std::string>& t) {
    t.push_back("child start");
    co_await NextFrame();
    t.push_back("child end");
}

Routine Independent(std::vector<std::string>& t) {
    co_await NextFrame();
    co_await NextFrame();
    t.push_back("independent end");
}

// Waits in three ways: on a condition, on a child awaited directly, and on a routine started
// separately on the host and awaited through its handle.
Routine Chain(Host& host, const bool& flag, std::vector<std::string>& t) {
    co_await WaitUntil([&flag] { return flag; });
    t.push_back("flag seen");
    co_await Child(t);
    t.push_back("after child");
    co_await host.StartRoutine(Independent(t));
    t.push_back("after independent");
}

TEST_F(RoutineTest, WaitUntilAndNestedAndAwaitedRoutines) {
    bool flag = false;
    host.StartRoutine(Chain(host, flag, trace));
    Step(3);
    EXPECT_TRUE(trace.empty());
    flag = true;
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"flag seen", "child start"}));
    // The first of these frames ends the child and starts the independent routine, which needs two
    // more frames to finish. The fourth leaves room for the chain to resume after it.
    Step(4);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"flag seen", "child start", "child end", "after child",
                                        "independent end", "after independent"}));
}

TEST_F(RoutineTest, StoppedWithTheirOwnerAndOnDeactivation) {
    int ticks = 0;
    auto ticker = [](int& n) -> Routine {
        while (true) {
            ++n;
            co_await NextFrame();
        }
    };
    host.StartRoutine(ticker(ticks));
    Step(2);
    // One tick came from the start itself and two from the frames.
    EXPECT_EQ(ticks, 3);
    host.gameObject().SetActive(false);
    Step(2);
    EXPECT_EQ(ticks, 3);
    // The handle tests false and ticks stays at 3, so the body of a refused routine never runs.
    EXPECT_FALSE(host.StartRoutine(ticker(ticks)));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "inactive"));

    host.gameObject().SetActive(true);
    // Reactivation does not bring back the stopped routine. This start makes the fourth tick, and
    // the frame that sweeps the host makes the fifth.
    host.StartRoutine(ticker(ticks));
    world.Destroy(host.gameObject());
    Step(3);
    EXPECT_EQ(ticks, 4 + 1) << "resumed until the destroying frame's sweep, never after";
    EXPECT_EQ(engine.routines().Count(), 0u);
}

Routine StopsItself(Host& host, const engine::RoutineHandle& self, int& after) {
    co_await NextFrame();
    host.StopRoutine(self);
    co_await NextFrame();
    ++after;
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
}

Routine CountsFive(int& n) {
    for (int i = 0; i < 5; ++i) {
        ++n;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StopFromInsideAndExceptionsEndOnlyThatRoutine) {
    int after = 0;
    engine::RoutineHandle self;
    // The routine takes self by reference and reads it only after its first wait, by which time
    // this assignment has stored the handle.
    self = host.StartRoutine(StopsItself(host, self, after));
    host.StartRoutine(Throws());
    int survivor = 0;
    host.StartRoutine(CountsFive(survivor));
    // CountsFive counts once at its start and once in each of the next four frames, then needs a
    // fifth to leave its loop, so six frames are enough for every routine to be gone.
    Step(6);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(survivor, 5);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "routine failed"));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

}  // namespace
