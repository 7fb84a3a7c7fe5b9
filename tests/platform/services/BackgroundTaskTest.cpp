/*
 * Checks BackgroundTask::DeliverBy, which waits up to a deadline for a worker's result and hands
 * it to the callback without the main thread queue being drained. The queue is the other route for
 * the same answer, so the tests check that the two together deliver it once and that a missed
 * deadline loses nothing.
 */
#include "platform/services/BackgroundTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// At the end of a run the answer is taken at once, exactly once, whichever way comes first.
TEST(BackgroundTask, DeliverByTakesTheAnswerOnceAndTheQueueThenDoesNothing) {
    engine::MainThreadQueue queue;
    int answers = 0;
    auto task = services::BackgroundTask::Run<int>(
        queue, [](std::stop_token) { return 7; }, [&answers](int value) { answers += value; });
    EXPECT_TRUE(task.DeliverBy(Clock::now() + std::chrono::seconds(20)));
    EXPECT_EQ(answers, 7);
    while (queue.Pending() == 0) std::this_thread::yield();
    // The answer's entry is now in the queue as well. Delivering it again would make the sum 14,
    // which is why the callback adds instead of assigning.
    queue.Drain();
    EXPECT_EQ(answers, 7);
    EXPECT_FALSE(task.DeliverBy(Clock::now()));
}

TEST(BackgroundTask, DeliverByGivesUpAtItsDeadline) {
    engine::MainThreadQueue queue;
    std::atomic<bool> release{false};
    bool answered = false;
    // The worker spins until it is released, so the first deadline is sure to pass while it is
    // still busy. It also watches the stop token, so a stop request can end it.
    auto task = services::BackgroundTask::Run<int>(
        queue,
        [&release](std::stop_token stop) {
            while (!release && !stop.stop_requested()) std::this_thread::yield();
            return 1;
        },
        [&answered](int) { answered = true; });
    EXPECT_FALSE(task.DeliverBy(Clock::now() + std::chrono::milliseconds(20)));
    EXPECT_FALSE(answered);
    release = true;
    // The earlier timeout left the task usable. The queue is never drained in this test, so the
    // answer can only have come through DeliverBy.
    EXPECT_TRUE(task.DeliverBy(Clock::now() + std::chrono::seconds(20)));
    EXPECT_TRUE(answered);
}

}  // namespace
