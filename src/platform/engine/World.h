#pragma once
// Owns every GameObject and calls the component hooks in a safe order. Lists are only appended
// to while frames run; destroyed objects are marked and swept at the end of the frame, so any
// loop over objects or components may create or destroy them freely.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

class RoutineScheduler;

class World {
public:
    explicit World(RoutineScheduler& routines) : m_routines(routines) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    template <class TTransform = Transform>
    GameObject& CreateObject(std::string name, Transform* parent = nullptr) {
        auto object = std::make_unique<GameObject>(*this, std::move(name), nullptr);
        object->m_transform = std::make_unique<TTransform>(*object);
        return Adopt(std::move(object), parent);
    }

    // Deferred to the end of the frame; children go with their parent.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // At once, for scene unloading and shutdown.
    void DestroyImmediate(GameObject& object);
    void DestroyAll();

    // Scene and template builders run inside a build: the hooks of the components they create
    // wait until the build ends, so the builder can wire fields before Awake sees them.
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();

    SceneHandle activeScene() const { return m_activeScene; }
    void SetActiveScene(SceneHandle scene) { m_activeScene = scene; }
    // The scene new objects are created in (the scene under construction during a scene build).
    void SetCreationScene(SceneHandle scene) { m_creationScene = scene; }
    void MoveToScene(GameObject& root, SceneHandle scene);

    GameObject* Find(std::string_view name) const;  // active objects only
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* c : m_components)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->m_destroying && (includeInactive || c->gameObject().activeInHierarchy()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto* c : m_components)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->m_destroying && (includeInactive || c->gameObject().activeInHierarchy()))
                found.push_back(t);
        return found;
    }
    std::vector<GameObject*> ObjectsInScene(SceneHandle scene) const;
    std::size_t ObjectCount() const { return m_objects.size(); }

    // Frame steps.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void SweepDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    RoutineScheduler& routines() const { return m_routines; }

private:
    friend class GameObject;
    friend class Component;

    GameObject& Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    void OnComponentAttached(Component& component);
    void Refresh(Component& component);
    void RefreshSubtree(GameObject& object);
    void MarkDestroyed(GameObject& object);
    void FreeMarked();
    template <class Hook>
    void ForEachLive(Hook hook);

    RoutineScheduler& m_routines;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;  // creation order
    std::vector<Component*> m_pendingStart;
    std::vector<Component*> m_pendingBuild;
    std::vector<GameObject*> m_pendingDestroy;
    int m_buildDepth = 0;
    SceneHandle m_activeScene = 1;
    SceneHandle m_creationScene = 0;  // 0: the active scene
    bool m_hasFreedSince = false;
};

}  // namespace engine
