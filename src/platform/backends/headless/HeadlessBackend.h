#pragma once
// The null backend: no window and no devices. Fingers come from whoever drives the engine's
// input (tests, autoplay); a stop request (say, from a signal) ends the loop cleanly. Given a
// renderer, it draws every frame into it exactly as the window would, so the last frame can be
// saved as a screenshot.
#include <atomic>

#include "platform/engine/Engine.h"

namespace audio {
class AudioOutput;
}
namespace render {
class Renderer;
}

namespace backends {

class HeadlessBackend final : public engine::Backend {
public:
    void PollEvents(engine::Engine& engine) override;
    void Render(engine::Engine& engine) override;

    // Null: frames are not drawn. The renderer must outlive its use here.
    void SetRenderer(render::Renderer* renderer) { m_renderer = renderer; }
    int renderedFrames() const { return m_renderedFrames; }
    // Null: sources keep time but nothing plays.
    void SetAudio(audio::AudioOutput* audio) { m_audio = audio; }

    // Safe to call from a signal handler or another thread.
    void RequestStop() { m_stop.store(true); }

private:
    std::atomic<bool> m_stop{false};
    render::Renderer* m_renderer = nullptr;
    audio::AudioOutput* m_audio = nullptr;
    int m_renderedFrames = 0;
};

}  // namespace backends
