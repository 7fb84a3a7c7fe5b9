/*
 * Tests the two ways of passing calls around: Event, which calls its handlers at once on the
 * raising thread, and MainThreadQueue, which keeps actions posted by workers until Drain runs
 * them. Both must accept changes from other threads and from inside a running handler or action,
 * and such changes must not alter the round in progress.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/Event.h"
#include "platform/engine/MainThreadQueue.h"

namespace {

TEST(EventTest, ChangesDuringRaiseTakeEffectFromTheNextRaise) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and reads it only when
    // raised, after it has been filled in.
    engine::HandlerId second = 0;
    engine::HandlerId first = event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);  // still called this time
        event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });  // not yet
    });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    // Removing the same id again reports false.
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    // The first raise took `second` off and added one handler; with `first` gone too, only the
    // added one is left.
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"added 2"}));
}

TEST(EventTest, HandlersAddedAndRemovedFromManyThreadsAreNeverLost) {
    engine::Event<> event;
    std::atomic<int> calls{0};
    constexpr int THREADS = 8, PER_THREAD = 200;
    std::vector<std::thread> threads;
    // One list per thread, sized before the threads start, so the workers need no lock for them.
    std::vector<std::vector<engine::HandlerId>> kept(THREADS);
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                auto id = event.Add([&] { ++calls; });
                // Odd rounds remove their handler and even ones keep it: 100 of 200 per thread,
                // 800 in all.
                if (i % 2)
                    event.Remove(id);
                else
                    kept[static_cast<std::size_t>(t)].push_back(id);
                event.Raise();  // raising while others change the list
            }
        });
    }
    for (auto& th : threads) th.join();
    // How many calls happened during the race depends on timing, so the count starts afresh once
    // the threads are done.
    calls = 0;
    event.Raise();
    EXPECT_EQ(calls.load(), THREADS * PER_THREAD / 2);
}

TEST(MainThreadQueueTest, WorkersPostAndTheMainThreadRunsAllInOrderPerThread) {
    engine::MainThreadQueue queue;
    constexpr int THREADS = 4, PER_THREAD = 500;
    std::vector<std::vector<int>> seen(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            // t and i are copied into the action because it runs later. Actions run only on the
            // draining thread, so `seen` needs no lock.
            for (int i = 0; i < PER_THREAD; ++i)
                queue.Post([&, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
        });
    std::size_t ran = 0;
    while (ran < THREADS * PER_THREAD) ran += queue.Drain();  // drains while workers post
    for (auto& th : threads) th.join();
    // The loop ended at 2000 or more; anything run here would push the total over and fail the
    // check.
    ran += queue.Drain();
    EXPECT_EQ(ran, static_cast<std::size_t>(THREADS * PER_THREAD));
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(PER_THREAD));
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
    }
}

TEST(MainThreadQueueTest, ActionPostedWhileDrainingRunsNextTime) {
    engine::MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        queue.Post([&] { ++runs; });
    });
    // A drain runs what was queued when it began. The action posted from inside must neither block
    // nor join this round, or an action that reposts itself would never let Drain return.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

}  // namespace
