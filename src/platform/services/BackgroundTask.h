#pragma once
// Work for an outside service's stand-in, run on its own worker thread; the answer is handed to
// the main thread through the main-thread queue. The caller keeps the task while the answer
// matters: destroying it waits for the worker, so a worker never outlives the queue it posts to
// (components are destroyed before their engine's queue).
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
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
        task.m_answer = std::make_shared<Answer>();
        task.m_thread = std::jthread([&queue, answer = task.m_answer, work = std::move(work),
                                      done = std::move(done)](std::stop_token stop) {
            try {
                T result = work(stop);
                answer->Set([done, result = std::move(result)]() mutable {
                    if (done) done(std::move(result));
                });
            } catch (const std::exception& e) {
                answer->Set([what = std::string(e.what())] { engine::Log::Exception(what); });
            }
            queue.Post([answer] { answer->Deliver(); });
        });
        return task;
    }

    bool IsStarted() const { return m_thread.joinable(); }
    // Raises the worker's stop token without waiting for it; its answer still comes.
    void RequestStop() { m_thread.request_stop(); }
    // For the end of the run, when the queue is drained no more: waits until `deadline` for the
    // worker's answer and delivers it on the calling (main) thread at once; the queued delivery
    // then does nothing. False when there was no answer to deliver by then.
    bool DeliverBy(std::chrono::steady_clock::time_point deadline) {
        return m_answer && m_answer->WaitUntil(deadline) && m_answer->Deliver();
    }

private:
    // The worker's answer, delivered once: by the queue or by DeliverBy, whichever comes first.
    class Answer {
    public:
        void Set(std::function<void()> deliver) {
            {
                std::lock_guard lock(m_mutex);
                m_deliver = std::move(deliver);
                m_ready = true;
            }
            m_readyChanged.notify_all();
        }
        bool WaitUntil(std::chrono::steady_clock::time_point deadline) {
            std::unique_lock lock(m_mutex);
            return m_readyChanged.wait_until(lock, deadline, [this] { return m_ready; });
        }
        bool Deliver() {
            std::function<void()> deliver;
            {
                std::lock_guard lock(m_mutex);
                if (!m_ready || m_delivered) return false;
                m_delivered = true;
                deliver = std::move(m_deliver);
            }
            deliver();
            return true;
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_readyChanged;
        std::function<void()> m_deliver;
        bool m_ready = false;
        bool m_delivered = false;
    };

    std::shared_ptr<Answer> m_answer;
    std::jthread m_thread;
};

}  // namespace services
