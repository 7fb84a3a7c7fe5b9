#pragma once
// Work for an outside service's stand-in, run on its own worker thread; the answer is handed to
// the main thread through the main-thread queue. The caller keeps the task while the answer
// matters: destroying it waits for the worker, so a worker never outlives the queue it posts to
// (components are destroyed before their engine's queue).
#include <exception>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace services {

class BackgroundTask {
public:
    BackgroundTask() = default;
    BackgroundTask(BackgroundTask&&) noexcept = default;
    // Replacing a running task waits for it first.
    BackgroundTask& operator=(BackgroundTask&&) noexcept = default;

    // `work` runs on the worker; `done` runs on the main thread with its result. A throw from
    // `work` is logged as an exception on the main thread and `done` is not called. Long work
    // should watch the stop token: it is raised when the task is destroyed or replaced.
    template <class T>
    static BackgroundTask Run(engine::MainThreadQueue& queue,
                              std::function<T(std::stop_token)> work, std::function<void(T)> done) {
        BackgroundTask task;
        task.m_thread = std::jthread(
            [&queue, work = std::move(work), done = std::move(done)](std::stop_token stop) {
                try {
                    T result = work(stop);
                    queue.Post([done, result = std::move(result)]() mutable {
                        if (done) done(std::move(result));
                    });
                } catch (const std::exception& e) {
                    queue.Post([what = std::string(e.what())] { engine::Log::Exception(what); });
                }
            });
        return task;
    }

    bool IsStarted() const { return m_thread.joinable(); }
    // Raises the worker's stop token without waiting for it; its answer still comes.
    void RequestStop() { m_thread.request_stop(); }

private:
    std::jthread m_thread;
};

}  // namespace services
