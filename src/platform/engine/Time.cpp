/*
 * Turns clock readings into per-frame times, and gives game code access to those of the current
 * engine. BeginFrame must run before the frame's values are read.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

void TimeState::BeginFrame(Nanoseconds now, Nanoseconds start) {
    // A clock that stands still or steps back gives a zero delta, never a negative one.
    Nanoseconds previous = m_previous < 0 ? start : m_previous;
    Nanoseconds delta = std::max<Nanoseconds>(0, now - previous);
    // Keeps the latest reading seen: readings of 100, 90 and 110 give deltas of 0 and then 10, not
    // 20.
    m_previous = std::max(now, previous);
    unscaledDeltaTime = static_cast<float>(static_cast<double>(delta) / NANOS_PER_SECOND);
    // Clamped before scaling: a 2 s gap at time scale 0.5 gives 1/3 * 0.5, about 0.17 s.
    deltaTime = std::min(unscaledDeltaTime, maximumDeltaTime) * timeScale;
    time += deltaTime;
    realtimeSinceStartup = static_cast<double>(m_previous - start) / NANOS_PER_SECOND;
    ++frameCount;
}

namespace Time {
float DeltaTime() {
    return Engine::Current().time().deltaTime;
}
float UnscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
float TimeScale() {
    return Engine::Current().time().timeScale;
}
void SetTimeScale(float scale) {
    Engine::Current().time().timeScale = std::max(0.0f, scale);
}
double TimeSinceStart() {
    return Engine::Current().time().time;
}
double RealtimeSinceStartup() {
    return Engine::Current().time().realtimeSinceStartup;
}
int FrameCount() {
    return Engine::Current().time().frameCount;
}
}  // namespace Time

}  // namespace engine
