#pragma once
// Loads assets by address (a path under the application data folder) without blocking the
// frame: reading and decoding run on worker threads, and the result is handed to the callback
// on the main thread through the main-thread queue.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadQueue.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class AssetLoader {
public:
    AssetLoader(std::filesystem::path root, MainThreadQueue& queue, int workers = 2);
    ~AssetLoader();  // waits for the jobs in progress; their results are dropped
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    void SetRoot(std::filesystem::path root);

    // Null when the address names no readable file (or leaves the data folder).
    void LoadBytes(const std::string& address, std::function<void(std::shared_ptr<Bytes>)> done);

    // `decode` runs on the worker; a null result (or a throw, logged) reports failure.
    template <class T>
    void Load(const std::string& address, std::function<std::shared_ptr<T>(const Bytes&)> decode,
              std::function<void(std::shared_ptr<T>)> done) {
        Submit(address,
               [decode = std::move(decode),
                done = std::move(done)](std::shared_ptr<Bytes> bytes) -> std::function<void()> {
                   std::shared_ptr<T> value = bytes ? decode(*bytes) : nullptr;
                   return [done, value] { done(value); };
               });
    }

    // Jobs queued or running on the workers (not counting results waiting on the main queue).
    std::size_t InFlight() const;

private:
    // Runs on the worker with the bytes read; returns what the main thread should run.
    using Job = std::function<std::function<void()>(std::shared_ptr<Bytes>)>;
    void Submit(const std::string& address, Job job);
    void WorkerLoop();
    std::shared_ptr<Bytes> Read(const std::string& address) const;

    std::filesystem::path m_root;
    MainThreadQueue& m_queue;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<std::string, Job>> m_jobs;
    std::size_t m_running = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

}  // namespace engine
