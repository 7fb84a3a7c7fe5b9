/*
 * Worker threads take jobs from one queue, read the file and decode it, then post the callback to
 * the main-thread queue, so the caller does not wait on the disk. LoadBytes wraps its callback as
 * a job and Submit queues it; WorkerLoop runs it with whatever Read returns. One mutex guards the
 * root, the job list, the running count and the stop flag, and it is not held while a file is read
 * or decoded.
 */
#include "platform/engine/AssetLoader.h"

#include <fstream>

#include "platform/engine/Log.h"

namespace engine {

AssetLoader::AssetLoader(std::filesystem::path root, MainThreadQueue& queue, int workers)
    : m_root(std::move(root)), m_queue(queue) {
    for (int i = 0; i < workers; ++i) m_workers.emplace_back([this] { WorkerLoop(); });
}

AssetLoader::~AssetLoader() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so a worker that has just tested the wait condition but is not yet
        // asleep cannot miss the wake-up.
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (auto& t : m_workers) t.join();
}

void AssetLoader::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(m_mutex);
    m_root = std::move(root);
}

void AssetLoader::LoadBytes(const std::string& address,
                            std::function<void(std::shared_ptr<Bytes>)> done) {
    Submit(address, [done = std::move(done)](std::shared_ptr<Bytes> bytes) {
        return std::function<void()>([done, bytes] { done(bytes); });
    });
}

void AssetLoader::Submit(const std::string& address, Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.emplace_back(address, std::move(job));
    }
    m_wake.notify_one();
}

std::size_t AssetLoader::InFlight() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size() + m_running;
}

std::shared_ptr<Bytes> AssetLoader::Read(const std::string& address) const {
    std::filesystem::path relative(address);
    if (relative.empty() || relative.is_absolute()) return nullptr;
    // Whole path parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const auto& part : relative)
        if (part == "..") return nullptr;
    std::filesystem::path root;
    {
        std::lock_guard lock(m_mutex);
        root = m_root;
    }
    std::ifstream in(root / relative, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<Bytes>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    return in.bad() ? nullptr : bytes;
}

void AssetLoader::WorkerLoop() {
    while (true) {
        std::pair<std::string, Job> next;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            next = std::move(m_jobs.front());
            m_jobs.pop_front();
            ++m_running;
        }
        std::function<void()> deliver;
        try {
            deliver = next.second(Read(next.first));
        } catch (const std::exception& e) {
            Log::Exception(e);
            // The decoder failed: the caller still hears back, with nothing.
            deliver = next.second(nullptr);
        }
        // Posted before the count drops, so InFlight does not reach zero while this result is
        // still on its way to the main queue.
        m_queue.Post(std::move(deliver));
        std::lock_guard lock(m_mutex);
        --m_running;
    }
}

}  // namespace engine
