#include "platform/engine/Engine.h"

#include <cassert>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

std::unique_ptr<Clock> Engine::MakeDefaultClock(Clock* given) {
    return given ? nullptr : std::make_unique<SteadyClock>();
}

Engine::Engine(EngineConfig config)
    : m_ownedClock(MakeDefaultClock(config.clock)),
      m_clock(config.clock ? config.clock : m_ownedClock.get()),
      m_start(m_clock->Now()),
      m_targetFrameRate(config.targetFrameRate),
      m_prefs(config.preferencesFile.empty() ? Preferences() : Preferences(config.preferencesFile)),
      m_resources(
          m_world,
          (config.assetsRoot.empty() ? Application::DataPath() : config.assetsRoot) / "Resources"),
      m_assets(config.assetsRoot.empty() ? Application::DataPath() : config.assetsRoot,
               m_mainThread),
      m_previous(g_current) {
    g_current = this;
}

Engine::~Engine() {
    m_world.DestroyAll();
    m_routines.StopEverything();
    m_prefs.Save();
    g_current = m_previous;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::Frame() {
    Pace(Step());
}

Nanoseconds Engine::Step() {
    const Nanoseconds frameStart = m_clock->Now();
    // 1. Clock: every step of the frame sees the same time.
    m_time.BeginFrame(frameStart, m_start);
    // 2. Input: the backend's events, then finger phases and finger events, before any logic
    //    reads them this frame.
    if (m_backend) m_backend->PollEvents(*this);
    m_input.BeginFrame(m_time.frameCount);
    // 3. Scene loads asked for on earlier frames: objects are built, woken and announced here,
    //    so they start (step 4) and update within this same frame.
    m_scenes.ProcessPending();
    // 4. Start, once, before a component's first Update.
    m_world.RunStarts();
    // 5. Results from worker threads, before Update so that game logic sees them this frame.
    m_mainThread.Drain();
    // 6-8. Per-frame logic, then routines, then late logic that wants to see both.
    m_world.RunUpdates();
    m_routines.ResumeDue();
    m_world.RunLateUpdates();
    // 9. Draw what this frame made.
    if (m_backend) m_backend->Render(*this);
    // 10. Destruction last: every step above may still touch an object destroyed this frame.
    m_world.SweepDestroyed();
    // 11. Pacing follows (Frame, Run).
    return frameStart;
}

void Engine::Pace(Nanoseconds frameStart) {
    if (m_targetFrameRate <= 0) return;
    const Nanoseconds period = NANOS_PER_SECOND / m_targetFrameRate;
    // Deadlines advance by whole periods from the first frame, so the pace does not drift;
    // a frame late by less than a period is caught up; after a longer stall the schedule
    // restarts from now instead of rushing frames to catch up.
    m_nextDeadline = m_nextDeadline == 0 ? frameStart + period : m_nextDeadline + period;
    const Nanoseconds now = m_clock->Now();
    if (m_nextDeadline < now - period) m_nextDeadline = now + period;
    m_clock->WaitUntil(m_nextDeadline);
}

int Engine::Run(int maxFrames) {
    int frames = 0;
    auto more = [&] { return !m_quitRequested && (maxFrames <= 0 || frames < maxFrames); };
    while (more()) {
        const Nanoseconds frameStart = Step();
        ++frames;
        // No wait after the last frame: the quit sequence follows at once.
        if (more()) Pace(frameStart);
    }
    Shutdown();
    return frames;
}

void Engine::Shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    m_world.BroadcastQuit();
    m_prefs.Save();
    m_world.DestroyAll();
    m_routines.StopEverything();
}

void Engine::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    m_world.BroadcastPause(paused);
    // The app may be killed while in the background: what is pending is written now.
    if (paused) m_prefs.Save();
}

void Engine::SetFocused(bool focused) {
    m_world.BroadcastFocus(focused);
}

}  // namespace engine
