#pragma once
// Actions posted from any thread and run on the main thread by the frame loop, in the order they
// were posted. An action posted while the queue is being drained runs on the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    // Runs what was queued before the call; returns how many actions ran.
    std::size_t Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_actions;
};

}  // namespace engine
