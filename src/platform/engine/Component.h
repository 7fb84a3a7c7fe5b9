#pragma once
// The base of everything that lives on a GameObject. The engine calls the hooks below; an
// override never needs to call the base version, and the engine keeps the bookkeeping:
//   Awake        once, when the object is first active in the hierarchy
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before the first Update, on the frame after it became enabled
//   Update, LateUpdate   every frame while active and enabled (after Start)
//   OnDisable    when it stops being active and enabled (also just before OnDestroy)
//   OnDestroy    when it is freed at the end of the frame it was destroyed in (only if awoken)
//   OnApplicationPause / Focus / Quit   for every awoken component
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return m_destroying; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait. Refused (with a warning, returning an empty
    // handle) when the object is inactive: routines stop when their object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_started = false;
    bool m_destroying = false;
    bool m_inBuild = false;  // created inside a scene or template build: hooks wait for its end
};

}  // namespace engine
