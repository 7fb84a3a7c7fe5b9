/*
 * Holds a named object's transform and components and answers typed searches over them.
 * AddComponent builds a component and hands it to Attach, which takes ownership; the searches
 * return plain pointers that own nothing, and null or an empty vector when nothing matches.
 * Searches down the tree follow the transform's children and searches up follow its parents,
 * asking each visited object for its own components.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class World;

using SceneHandle = int;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name, std::unique_ptr<Transform> transform = nullptr);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Transform& transform() const { return *m_transform; }
    World& world() const { return *m_world; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool isDestroyed() const { return m_destroying; }
    SceneHandle scene() const { return m_scene; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        // T's constructor runs before Attach sets m_gameObject, so it can't use its game object
        // yet.
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        // Attachment order decides between several matches, and dynamic_cast also accepts classes
        // derived from T.
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

    // Searches this object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();

    World* m_world;
    std::string m_name;
    std::unique_ptr<Transform> m_transform;
    // Declared after m_transform, so the components are destroyed before the transform.
    std::vector<std::unique_ptr<Component>> m_components;
    SceneHandle m_scene = 0;
    // This object's own switch; activeInHierarchy() combines it with those of the ancestors.
    bool m_activeSelf = true;
    bool m_destroying = false;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search of its whole branch, as its descendants are inactive too.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : m_transform->children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    // Own matches come first, then each child's branch in full: with children A and C, and B under
    // A, the order is self, A, B, C.
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : m_transform->children()) {
        auto more = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at the object itself and doesn't test whether the objects it visits are active.
    for (Transform* t = m_transform.get(); t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
