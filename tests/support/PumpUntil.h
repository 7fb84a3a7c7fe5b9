#pragma once
// The loop of tests that wait for worker threads (asset decoding, HTTP, the analytics check):
// pump the engine (a frame, or just the main-thread queue) until a condition holds, pausing a
// moment between pumps so the workers get to answer. Bounded in wall-clock time, never timed.
#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

inline constexpr std::chrono::seconds PUMP_TIMEOUT{5};

// False when `timeout` passed first.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& pump,
                      std::chrono::milliseconds timeout = PUMP_TIMEOUT,
                      std::chrono::microseconds pause = std::chrono::microseconds(200)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pump();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

}  // namespace testing_support
