#include "platform/engine/Clock.h"

#include <chrono>
#include <thread>

namespace engine {

Nanoseconds SteadyClock::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyClock::WaitUntil(Nanoseconds deadline) {
    // Sleep to an absolute deadline (the loop's deadlines advance by whole periods, so a frame
    // woken a little late is not carried into the next). No spinning: the thread uses no CPU
    // while it waits, and the system wakes it within a fraction of a millisecond.
    const std::chrono::steady_clock::time_point until{std::chrono::nanoseconds(deadline)};
    while (Now() < deadline) std::this_thread::sleep_until(until);
}

}  // namespace engine
