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
    // Sleep to an absolute deadline (never a relative duration), so oversleeping one frame is
    // not carried into the next; the last half millisecond is spun for an even frame pace.
    constexpr Nanoseconds SPIN = 500'000;
    Nanoseconds now = Now();
    if (deadline - now > SPIN) {
        std::this_thread::sleep_until(
            std::chrono::steady_clock::time_point(std::chrono::nanoseconds(deadline - SPIN)));
    }
    while (Now() < deadline) std::this_thread::yield();
}

}  // namespace engine
