#pragma once
// The null backend: no window and no devices. Fingers come from whoever drives the engine's
// input (tests, autoplay); a stop request (say, from a signal) ends the loop cleanly.
#include <atomic>

#include "platform/engine/Engine.h"

namespace backends {

class HeadlessBackend final : public engine::Backend {
public:
    void PollEvents(engine::Engine& engine) override;
    void Render(engine::Engine& /*engine*/) override {}

    // Safe to call from a signal handler or another thread.
    void RequestStop() { m_stop.store(true); }

private:
    std::atomic<bool> m_stop{false};
};

}  // namespace backends
