#pragma once
// The frame loop's time source. The real clock is monotonic with nanosecond resolution; the
// manual clock only moves when told to, so tests and autoplay step frames deterministically
// and as fast as the machine allows.
#include <cstdint>

namespace engine {

using Nanoseconds = std::int64_t;
inline constexpr Nanoseconds NANOS_PER_SECOND = 1'000'000'000;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Nanoseconds Now() = 0;
    // Returns once Now() has reached the deadline (at once when it already has).
    virtual void WaitUntil(Nanoseconds deadline) = 0;
};

class SteadyClock final : public Clock {
public:
    Nanoseconds Now() override;
    void WaitUntil(Nanoseconds deadline) override;
};

class ManualClock final : public Clock {
public:
    Nanoseconds Now() override { return m_now; }
    // Waiting on a manual clock jumps straight to the deadline.
    void WaitUntil(Nanoseconds deadline) override {
        if (deadline > m_now) m_now = deadline;
    }
    void Advance(Nanoseconds by) { m_now += by; }
    void AdvanceSeconds(double seconds) {
        m_now += static_cast<Nanoseconds>(seconds * NANOS_PER_SECOND);
    }

private:
    Nanoseconds m_now = 0;
};

}  // namespace engine
