#include "platform/engine/MainThreadQueue.h"

#include "platform/engine/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(m_mutex);
    m_actions.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_actions);
    }
    for (auto& action : batch) {
        // One failing action must not take the others (or the frame) down with it.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_actions.size();
}

}  // namespace engine
