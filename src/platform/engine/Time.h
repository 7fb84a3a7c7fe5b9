#pragma once
// Frame time. The scaled delta is clamped (a frame after the app returns from the background
// must not throw objects across the screen); real time never is.
#include "platform/engine/Clock.h"

namespace engine {

struct TimeState {
    float deltaTime = 0;          // scaled and clamped
    float unscaledDeltaTime = 0;  // real seconds since the previous frame
    float timeScale = 1;
    double time = 0;                  // scaled seconds since start, at this frame
    double realtimeSinceStartup = 0;  // real seconds since start, at this frame
    int frameCount = 0;               // frames begun so far, this one included
    float maximumDeltaTime = 1.0f / 3.0f;

    // Called once at the start of each frame with the clock's reading.
    void BeginFrame(Nanoseconds now, Nanoseconds start);

private:
    Nanoseconds m_previous = -1;
};

// The running engine's time, for game code.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);
double TimeSinceStart();
double RealtimeSinceStartup();
int FrameCount();
}  // namespace Time

}  // namespace engine
