#pragma once
// Pieces of the AdMob helper's hand-over of SDK callbacks to the main thread.
#include <functional>
#include <utility>

#include "ads/AdMobManager.h"
#include "platform/engine/Ref.h"

// An SDK event handler (it runs on the SDK's thread) that copies its arguments and runs
// `handler` with them on the main thread, while `owner` lives.
template <class... Args, class Owner, class F>
std::function<void(const Args&...)> OnMainThread(engine::Ref<Owner> owner, F handler) {
    return [owner, handler](const Args&... args) {
        AdMobManager::QueueMainThreadExecution([owner, handler, args...] {
            if (Owner* live = owner.get()) handler(*live, args...);
        });
    };
}

// A callback that answers once: the first of the network's answer and the time-out wins.
template <class T>
class AnswerOnce {
public:
    explicit AnswerOnce(std::function<void(T)> callback) : m_callback(std::move(callback)) {}
    bool answered() const { return m_answered; }
    void operator()(T value) {
        if (m_answered) return;
        m_answered = true;
        if (m_callback) std::exchange(m_callback, {})(std::move(value));
    }

private:
    std::function<void(T)> m_callback;
    bool m_answered = false;
};
