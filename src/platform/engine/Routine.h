#pragma once
// Routines: multi-frame behaviour written as C++20 coroutines and resumed by the frame loop.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);         // scaled game time (stands still at time scale 0)
//       co_await WaitForSecondsRealtime(1);    // real time
//       co_await NextFrame();
//       co_await WaitUntil([&] { return done; });
//       co_await Fade();                       // another Routine, run as a nested call
//       co_await StartRoutine(Other());        // wait for an independent routine to end
//   }
//
// A routine belongs to the component that started it and is destroyed, never resumed, once that
// component is destroyed or its object deactivated.
//
// GCC 12 destroys a lambda written inside a co_await expression twice (a compiler fault), so a
// lambda that captures anything with a destructor (a shared_ptr, a string) is named first:
//   auto loaded = [request] { return request->isDone(); };
//   co_await WaitUntil(loaded);
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct TimeState;
class RoutineScheduler;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

    // Awaiting a handle waits until that routine has ended (at once when it already has).
    bool await_ready() const noexcept { return id == 0; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> awaiting);
    void await_resume() const noexcept {}
};

namespace detail {

struct RoutineState;

struct Wait {
    enum class Kind { Frame, ScaledTime, RealTime, Predicate, Routine } kind = Kind::Frame;
    int frame = 0;
    double until = 0;
    std::function<bool()> predicate;
    std::uint64_t routine = 0;
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a Routine runs it in place, as a call: the caller resumes when it returns.
    bool await_ready() const noexcept { return !m_handle; }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

namespace detail {

struct RoutineState {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    std::vector<Routine::Handle> stack;  // the running call chain, innermost last
    Wait wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// Sets what the awaiting routine waits for; shared by the awaitables below.
void SetWait(Routine::Handle awaiting, Wait wait);

template <Wait::Kind K>
struct TimedAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

}  // namespace detail

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter NextFrame() {
    return {};
}
inline detail::TimedAwaiter<detail::Wait::Kind::ScaledTime> WaitForSeconds(double seconds) {
    return {seconds};
}
inline detail::TimedAwaiter<detail::Wait::Kind::RealTime> WaitForSecondsRealtime(double seconds) {
    return {seconds};
}
// Checked once per frame, from the next frame on.
inline WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : m_time(&time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(const Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over; routines started meanwhile wait for next frame.
    void ResumeDue();
    std::size_t Count() const;

    const TimeState& time() const { return *m_time; }

private:
    detail::RoutineState* Find(std::uint64_t id) const;
    void Resume(detail::RoutineState& state);
    static void DestroyFrames(detail::RoutineState& state);
    bool IsDue(const detail::Wait& wait) const;

    const TimeState* m_time;
    std::vector<std::unique_ptr<detail::RoutineState>> m_states;
    std::uint64_t m_nextId = 1;
};

template <class Promise>
bool RoutineHandle::await_suspend(std::coroutine_handle<Promise> awaiting) {
    auto* state = awaiting.promise().state;
    if (!state->scheduler->IsRunning(*this)) return false;
    detail::Wait wait;
    wait.kind = detail::Wait::Kind::Routine;
    wait.routine = id;
    detail::SetWait(awaiting, std::move(wait));
    return true;
}

}  // namespace engine
