/*
 * Runs coroutines across frames, each with a stack of the routines it is awaiting. Start registers
 * a state and resumes it up to its first wait; awaiters record in the state what it waits for, and
 * ResumeDue resumes the states whose wait is over. The scheduler is responsible for a coroutine
 * frame once Release has taken it from its Routine. A finished state can stay in m_states for a
 * while, where lookups ignore it, until ResumeDue removes it.
 */
#include "platform/engine/Routine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        // Leaves other empty, so the frame is destroyed only once.
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

// Awaiting a routine pushes it on the caller's stack and switches to it at once. If A awaits B,
// the stack goes from [A] to [A, B], and back to [A] when B ends.
std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    // Release gives up ownership; otherwise this Routine's destructor would destroy a frame the
    // stack still holds.
    Handle callee = Release();
    auto* state = caller.promise().state;
    callee.promise().state = state;
    state->stack.push_back(callee);
    return callee;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // Read before destroy(), which frees the promise holding this pointer.
    detail::RoutineState* state = finished.promise().state;
    state->stack.pop_back();
    finished.destroy();
    // After a stop request control returns to Resume, which destroys the frames left, instead of
    // to the awaiting caller.
    if (state->stopRequested || state->stack.empty()) {
        state->finished = state->stack.empty();
        return std::noop_coroutine();
    }
    return state->stack.back();  // hand control back to the caller
}

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine is logged and ended, with its callers; the frame goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("unknown exception in a routine");
    }
    // Keeps the awaiting callers from being resumed as if the routine had succeeded.
    if (state) state->stopRequested = true;
}

namespace detail {

void SetWait(Routine::Handle awaiting, Wait wait) {
    awaiting.promise().state->wait = std::move(wait);
}

template <Wait::Kind K>
void TimedAwaiter<K>::await_suspend(Routine::Handle awaiting) const {
    const TimeState& time = awaiting.promise().state->scheduler->time();
    Wait wait;
    wait.kind = K;
    // A wait of 2.5 seconds begun at 10.0 ends at the first check at or after 12.5.
    wait.until = (K == Wait::Kind::ScaledTime ? time.time : time.realtimeSinceStartup) + seconds;
    SetWait(awaiting, std::move(wait));
}

// The template's body is in this source file, so both kinds are instantiated here for other files
// to link against.
template struct TimedAwaiter<Wait::Kind::ScaledTime>;
template struct TimedAwaiter<Wait::Kind::RealTime>;

}  // namespace detail

void NextFrameAwaiter::await_suspend(Routine::Handle awaiting) const {
    detail::Wait wait;
    wait.kind = detail::Wait::Kind::Frame;
    wait.frame = awaiting.promise().state->scheduler->time().frameCount + 1;
    detail::SetWait(awaiting, std::move(wait));
}

void WaitUntilAwaiter::await_suspend(Routine::Handle awaiting) {
    detail::Wait wait;
    wait.kind = detail::Wait::Kind::Predicate;
    // The predicate is first tried on the next frame, even if it already holds.
    wait.frame = awaiting.promise().state->scheduler->time().frameCount + 1;
    wait.predicate = std::move(predicate);
    detail::SetWait(awaiting, std::move(wait));
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto state = std::make_unique<detail::RoutineState>();
    state->id = m_nextId++;
    state->owner = owner;
    state->scheduler = this;
    state->stack.push_back(handle);
    // Awaiters read this pointer, so it must be set before the first Resume.
    handle.promise().state = state.get();
    detail::RoutineState& ref = *state;
    // Resume may start further routines and grow m_states; ref stays valid because the state
    // itself lives on the heap.
    m_states.push_back(std::move(state));
    Resume(ref);  // runs up to the first wait, as a routine starts inside the caller's frame
    return {ref.id};
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    // Tells Stop that a frame is executing and must not be destroyed under itself.
    state.running = true;
    state.stack.back().resume();
    state.running = false;
    if (state.stopRequested || state.stack.empty()) {
        DestroyFrames(state);
        state.finished = true;
    }
}

void RoutineScheduler::DestroyFrames(detail::RoutineState& state) {
    // Innermost first: a caller's locals may be referenced by its callee.
    while (!state.stack.empty()) {
        state.stack.back().destroy();
        state.stack.pop_back();
    }
}

detail::RoutineState* RoutineScheduler::Find(std::uint64_t id) const {
    for (const auto& s : m_states)
        if (s->id == id && !s->finished) return s.get();
    return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle.id) != nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    detail::RoutineState* state = Find(handle.id);
    if (!state) return;
    if (state->running) {
        state->stopRequested = true;  // it ends at its next wait
        return;
    }
    DestroyFrames(*state);
    state->finished = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Indexed, with the size read each time, since a destructor run by Stop may start a routine
    // and grow the vector.
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        auto& s = *m_states[i];
        if (s.owner == owner && !s.finished) Stop({s.id});
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& s : m_states) {
        if (s->finished) continue;
        DestroyFrames(*s);
        s->finished = true;
    }
    m_states.clear();
}

bool RoutineScheduler::IsDue(const detail::Wait& wait) const {
    using Kind = detail::Wait::Kind;
    switch (wait.kind) {
        case Kind::Frame:
            return m_time->frameCount >= wait.frame;
        case Kind::ScaledTime:
            return m_time->time >= wait.until;
        case Kind::RealTime:
            return m_time->realtimeSinceStartup >= wait.until;
        case Kind::Predicate:
            return m_time->frameCount >= wait.frame && wait.predicate();
        case Kind::Routine:
            // A routine that was stopped counts as over, just like one that ran to its end.
            return !IsRunning({wait.routine});
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // The end is fixed before the loop: routines started while resuming wait for next frame.
    const std::size_t count = m_states.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineState& state = *m_states[i];
        if (state.finished || !IsDue(state.wait)) continue;
        Resume(state);
    }
    // Erased after the loop, as removing states during it would shift the indexes.
    std::erase_if(m_states, [](const auto& s) { return s->finished; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(m_states.begin(), m_states.end(),
                                                  [](const auto& s) { return !s->finished; }));
}

}  // namespace engine
