#include "platform/backends/headless/HeadlessBackend.h"

#include "platform/audio/AudioOutput.h"
#include "platform/backends/FrameDrawing.h"
#include "platform/device/Screen.h"
#include "platform/input/Keyboard.h"

namespace backends {

void HeadlessBackend::PollEvents(engine::Engine& engine) {
    // Keys queued by a test or a script since the last frame become this frame's.
    input::Keyboard::NewFrame();
    if (m_stop.load()) engine.Quit();
}

void HeadlessBackend::Render(engine::Engine& engine) {
    if (m_audio) m_audio->Sync(engine.world());
    if (!m_renderer) return;
    DrawFrame(engine.world(), *m_renderer, device::Screen::width(), device::Screen::height());
    ++m_renderedFrames;
}

}  // namespace backends
