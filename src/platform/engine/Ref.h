#pragma once
// A reference to an engine object that turns null once the object is freed, so a component can
// keep pointers to others across frames and check them before use.
#include <memory>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object) {
        if (object) m_life = static_cast<const Object*>(object)->m_life;
    }
    Ref(T& object) : Ref(&object) {}

    T* get() const { return m_life.expired() ? nullptr : m_ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<char> m_life;
};

}  // namespace engine
