#include "platform/backends/headless/HeadlessBackend.h"

namespace backends {

void HeadlessBackend::PollEvents(engine::Engine& engine) {
    if (m_stop.load()) engine.Quit();
}

}  // namespace backends
