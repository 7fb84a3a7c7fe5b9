#pragma once
// Multicast events. The handler list is an immutable snapshot swapped with compare-and-swap, so
// handlers may be added or removed from any thread, and from inside a handler: a change made
// while the event is being raised takes effect from the next raise on.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using HandlerId = std::uint64_t;

namespace detail {
inline HandlerId NextHandlerId() {
    static std::atomic<HandlerId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    HandlerId Add(Handler handler) {
        HandlerId id = detail::NextHandlerId();
        auto fn = std::make_shared<const Handler>(std::move(handler));
        Update([&](List& list) { list.push_back({id, fn}); });
        return id;
    }

    // Returns false when the handler was not (or no longer) subscribed.
    bool Remove(HandlerId id) {
        bool removed = false;
        Update([&](List& list) {
            removed = std::erase_if(list, [id](const Entry& e) { return e.id == id; }) > 0;
        });
        return removed;
    }

    void Clear() { m_list.store(nullptr); }

    bool HasHandlers() const {
        auto list = m_list.load();
        return list && !list->empty();
    }

    void Raise(Args... args) const {
        auto list = m_list.load();
        if (!list) return;
        for (const Entry& e : *list) (*e.fn)(args...);
    }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<const Handler> fn;
    };
    using List = std::vector<Entry>;

    template <class Change>
    void Update(Change change) {
        auto current = m_list.load();
        while (true) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            change(*next);
            std::shared_ptr<const List> frozen = std::move(next);
            if (m_list.compare_exchange_weak(current, frozen)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> m_list;
};

}  // namespace engine
