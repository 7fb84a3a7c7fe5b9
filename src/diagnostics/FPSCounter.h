#pragma once
// Frames per second over half-second windows, for development use.
#include "platform/engine/Component.h"

namespace ui {
class Text;
}

class FPSCounter : public engine::Component {
public:
    // The counter with its label in a corner above every screen.
    static constexpr const char* TEMPLATE_PATH = "FPSCounter";

    ui::Text* fps = nullptr;  // scene setting
    int m_frameCounter = 0;
    float m_timeCounter = 0;
    float m_lastFramerate = 0;
    float m_refreshTime = 0.5f;
    bool showFps = true;

    void ToggleFPS(bool on);

protected:
    void Update() override;
};
