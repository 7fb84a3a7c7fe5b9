/*
 * Counts frames and their time until a window is full, then shows the average rate until the next
 * window ends.
 */
#include "diagnostics/FPSCounter.h"

#include <cstdio>

#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

void FPSCounter::ToggleFPS(bool on) {
    showFps = on;
    if (fps) fps->text.clear();
}

void FPSCounter::Update() {
    if (!showFps) return;
    if (m_timeCounter < m_refreshTime) {
        m_timeCounter += engine::Time::DeltaTime();
        ++m_frameCounter;
    } else {
        // Frames of 0.2 s fill the window after three, and 3 / 0.6 gives 5. The frame that does
        // this division is itself not counted.
        m_lastFramerate = static_cast<float>(m_frameCounter) / m_timeCounter;
        m_frameCounter = 0;
        m_timeCounter = 0;
    }
    if (!fps) return;
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.7g", static_cast<double>(m_lastFramerate));
    fps->text = std::string("FPS: ") + rate;
}
