#pragma once
// The engine: owns the world of objects, scenes, routines, time, input, preferences, resources
// and the main-thread queue, and runs the frame loop. One engine is current at a time; game code
// reaches it through Engine::Current() and the small facades (Time, Prefs(), Input()).
#include <filesystem>
#include <memory>

#include "platform/engine/AssetLoader.h"
#include "platform/engine/Clock.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/TouchInput.h"

namespace engine {

class Engine;

// What a backend does for the loop: deliver the platform's events (fingers, pause, focus, quit)
// at the input step and draw the frame at the render step.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void PollEvents(Engine& engine) = 0;
    virtual void Render(Engine& engine) = 0;
    // Writes the next drawn frame to a PNG file; false when this backend draws nothing.
    virtual bool CaptureScreenshot(const std::filesystem::path& /*file*/) { return false; }
};

struct EngineConfig {
    std::filesystem::path preferencesFile;  // empty: preferences live in memory only
    std::filesystem::path assetsRoot;       // empty: Application::DataPath()
    Clock* clock = nullptr;                 // empty: the real monotonic clock
    int targetFrameRate = 60;               // frames per second; 0 or less: unpaced
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    World& world() { return m_world; }
    SceneManager& scenes() { return m_scenes; }
    RoutineScheduler& routines() { return m_routines; }
    TimeState& time() { return m_time; }
    MainThreadQueue& mainThread() { return m_mainThread; }
    Preferences& prefs() { return m_prefs; }
    input::TouchInput& input() { return m_input; }
    Resources& resources() { return m_resources; }
    AssetLoader& assets() { return m_assets; }
    Clock& clock() { return *m_clock; }

    void SetBackend(Backend* backend) { m_backend = backend; }
    // False (nothing is written) when the backend draws nothing.
    bool CaptureScreenshot(const std::filesystem::path& file) {
        return m_backend && m_backend->CaptureScreenshot(file);
    }
    int targetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // One frame, then pacing to the target frame rate.
    void Frame();
    // Frames until Quit() (or until maxFrames ran, when positive), paced between frames; then
    // the quit sequence. Returns the number of frames run.
    int Run(int maxFrames = -1);
    // Ends the loop after the current frame.
    void Quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // The quit sequence: OnApplicationQuit for every component, preferences saved, every
    // object destroyed. Run() calls it; tests may call it directly. Runs once.
    void Shutdown();

    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool isPaused() const { return m_paused; }

private:
    static std::unique_ptr<Clock> MakeDefaultClock(Clock* given);
    // The frame without its pacing; returns the time it started.
    Nanoseconds Step();
    void Pace(Nanoseconds frameStart);

    std::unique_ptr<Clock> m_ownedClock;
    Clock* m_clock;
    Nanoseconds m_start;
    Nanoseconds m_nextDeadline = 0;
    int m_targetFrameRate;
    TimeState m_time;
    MainThreadQueue m_mainThread;
    Preferences m_prefs;
    input::TouchInput m_input;
    RoutineScheduler m_routines{m_time};
    World m_world{m_routines};
    SceneManager m_scenes{m_world};
    Resources m_resources;
    AssetLoader m_assets;
    Backend* m_backend = nullptr;
    Engine* m_previous = nullptr;
    bool m_quitRequested = false;
    bool m_shutDown = false;
    bool m_paused = false;
};

inline Preferences& Prefs() {
    return Engine::Current().prefs();
}
inline input::TouchInput& Input() {
    return Engine::Current().input();
}

}  // namespace engine
