/*
 * Owns the game objects and drives their components through Awake, OnEnable, Start, the updates,
 * OnDisable and OnDestroy. Refresh is the centre: it compares a component's flags with the hooks
 * already called and calls what is due. Attaching refreshes at once, or at the end of the build
 * when one is open. Destroying only marks objects and components; SweepDestroyed later runs their
 * final hooks and frees them. Several lists hold plain pointers to components, so they must be
 * pruned before the components are freed.
 */
#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"

namespace engine {
namespace {

// A hook that throws is logged; the other components still get theirs.
template <class Fn>
void Guard(Component& c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("unknown exception in " + c.gameObject().name());
    }
}

}  // namespace

World::~World() {
    DestroyAll();
}

GameObject& World::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject& ref = *object;
    // Outside a build no creation scene is set, so the object joins the active scene. The parent's
    // scene is not consulted.
    ref.m_scene = m_creationScene != 0 ? m_creationScene : m_activeScene;
    m_objects.push_back(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void World::OnComponentAttached(Component& component) {
    m_components.push_back(&component);
    // During a build the hooks are held back, so that Awake sees fields the builder wires after
    // attaching the component.
    if (m_buildDepth > 0) {
        component.m_inBuild = true;
        m_pendingBuild.push_back(&component);
        return;
    }
    Refresh(component);
}

void World::EndBuild() {
    // Only the outermost EndBuild releases the waiting components; an extra call does nothing.
    if (m_buildDepth == 0 || --m_buildDepth > 0) return;
    auto built = std::move(m_pendingBuild);
    m_pendingBuild.clear();
    // All flags are cleared before the first hook runs. Otherwise a hook that activates a later
    // component's object would have its Refresh ignored.
    for (Component* c : built) c->m_inBuild = false;
    for (Component* c : built) Refresh(*c);
}

// Brings a component's hooks in line with its flags: Awake when its object is first active,
// OnEnable / OnDisable when "active and enabled" changes, and routines stopped when inactive.
void World::Refresh(Component& c) {
    if (c.m_inBuild) return;
    GameObject& object = c.gameObject();
    if (!c.m_destroying && !c.m_awoken && object.activeInHierarchy()) {
        // Set before the call, so a nested Refresh cannot run Awake twice; an Awake that throws
        // still counts as done.
        c.m_awoken = true;
        Guard(c, [&] { c.Awake(); });
    }
    // Read again after Awake, which may have deactivated or destroyed the object.
    const bool active = !c.m_destroying && object.activeInHierarchy();
    const bool wanted = active && c.m_enabled && c.m_awoken;
    if (wanted && !c.m_enableCalled) {
        c.m_enableCalled = true;
        // A component toggled off and on before its first Start is queued twice; RunStarts skips
        // the second entry through m_started.
        if (!c.m_started) m_pendingStart.push_back(&c);
        Guard(c, [&] { c.OnEnable(); });
    } else if (!wanted && c.m_enableCalled) {
        c.m_enableCalled = false;
        Guard(c, [&] { c.OnDisable(); });
    }
    // Tests active, not wanted: disabling just the component leaves its routines running.
    if (!active) m_routines.StopAll(&c);
}

void World::RefreshSubtree(GameObject& object) {
    // Copy the lists: a hook may add components or children while we walk.
    std::vector<Component*> snapshot;
    snapshot.reserve(object.components().size());
    for (auto& c : object.components()) snapshot.push_back(c.get());
    for (Component* c : snapshot) Refresh(*c);
    auto children = object.transform().children();
    for (Transform* child : children) RefreshSubtree(child->gameObject());
}

void World::MoveToScene(GameObject& root, SceneHandle scene) {
    root.m_scene = scene;
    for (Transform* child : root.transform().children()) MoveToScene(child->gameObject(), scene);
}

void World::Destroy(GameObject& object) {
    if (object.m_destroying) return;
    MarkDestroyed(object);
    m_pendingDestroy.push_back(&object);
}

void World::MarkDestroyed(GameObject& object) {
    object.m_destroying = true;
    for (auto& c : object.m_components) c->m_destroying = true;
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

void World::Destroy(Component& component) {
    if (component.m_destroying) return;
    component.m_destroying = true;
    GameObject& object = component.gameObject();
    if (std::find(m_pendingDestroy.begin(), m_pendingDestroy.end(), &object) ==
        m_pendingDestroy.end())
        m_pendingDestroy.push_back(&object);  // swept with only its marked components
}

void World::SweepDestroyed() {
    // Hooks run during the sweep may destroy more; keep going until nothing is pending.
    while (!m_pendingDestroy.empty()) {
        auto batch = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (GameObject* object : batch) {
            // Ending a component's life: OnDisable, then OnDestroy, then its routines.
            auto endComponents = [&](GameObject& o) {
                // Indexed, with the size read each time, because a hook may add components to this
                // object.
                for (std::size_t i = 0; i < o.m_components.size(); ++i) {
                    Component& c = *o.m_components[i];
                    if (!c.m_destroying || c.m_gameObject == nullptr) continue;
                    Refresh(c);  // calls OnDisable when it was enabled
                    if (c.m_awoken) {
                        // Cleared first, so OnDestroy runs once even if the object is reached
                        // twice, by its own entry and through its parent. A component that never
                        // woke gets no OnDestroy.
                        c.m_awoken = false;
                        Guard(c, [&] { c.OnDestroy(); });
                    }
                    m_routines.StopAll(&c);
                }
            };
            std::function<void(GameObject&)> walk = [&](GameObject& o) {
                endComponents(o);
                // Copied because a hook may re-parent children during the walk.
                auto children = o.transform().children();
                for (Transform* child : children)
                    if (child->gameObject().m_destroying) walk(child->gameObject());
            };
            // Children parented to the object after it was destroyed go with it too.
            if (object->m_destroying) MarkDestroyed(*object);
            walk(*object);
        }
        FreeMarked();
    }
}

void World::DestroyImmediate(GameObject& object) {
    Destroy(object);
    // Sweeps everything pending, not just this object.
    SweepDestroyed();
}

void World::FreeMarked() {
    // The plain pointer lists go first, because the test reads each component, which must still
    // exist.
    std::erase_if(m_components, [](Component* c) { return c->m_destroying; });
    std::erase_if(m_pendingStart, [](Component* c) { return c->m_destroying; });
    for (auto& object : m_objects) {
        std::erase_if(object->m_components, [](const auto& c) { return c->m_destroying; });
        if (object->m_destroying) {
            // Detach the whole destroyed subtree from living parents before freeing it.
            Transform& t = object->transform();
            // Only the top of a destroyed subtree is unlinked; links inside it disappear with the
            // objects.
            if (t.parent() && !t.parent()->gameObject().m_destroying) t.DetachFromParent();
        }
    }
    std::erase_if(m_objects, [](const auto& o) { return o->m_destroying; });
}

void World::DestroyAll() {
    for (auto& object : m_objects)
        if (!object->transform().parent()) Destroy(*object);
    SweepDestroyed();
}

GameObject* World::Find(std::string_view name) const {
    for (auto& object : m_objects)
        if (object->name() == name && !object->m_destroying && object->activeInHierarchy())
            return object.get();
    return nullptr;
}

// Includes children and objects already marked for destruction.
std::vector<GameObject*> World::ObjectsInScene(SceneHandle scene) const {
    std::vector<GameObject*> found;
    for (auto& object : m_objects)
        if (object->m_scene == scene) found.push_back(object.get());
    return found;
}

void World::RunStarts() {
    // Components enabled by a Start land in the emptied list and wait for the next call.
    auto pending = std::move(m_pendingStart);
    m_pendingStart.clear();
    for (Component* c : pending) {
        // A component disabled again before its first frame starts on its next enable.
        if (c->m_started || !c->m_enableCalled || c->m_destroying) continue;
        c->m_started = true;
        Guard(*c, [&] { c->Start(); });
    }
}

template <class Hook>
void World::ForEachLive(Hook hook) {
    // The end is fixed before the loop: components added meanwhile get their turn next frame.
    const std::size_t count = m_components.size();
    // Uses an index because a hook that attaches a component can reallocate the list.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = m_components[i];
        // Components that have not had Start yet are passed over, so Update never comes before
        // Start.
        if (c->m_started && c->m_enableCalled && !c->m_destroying) Guard(*c, [&] { hook(*c); });
    }
}

void World::RunUpdates() {
    ForEachLive([](Component& c) { c.Update(); });
}

void World::RunLateUpdates() {
    ForEachLive([](Component& c) { c.LateUpdate(); });
}

void World::BroadcastPause(bool paused) {
    const std::size_t count = m_components.size();
    // Unlike the updates, this also reaches disabled and unstarted components, as long as they are
    // awake.
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = m_components[i]; c->m_awoken && !c->m_destroying)
            Guard(*c, [&] { c->OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = m_components[i]; c->m_awoken && !c->m_destroying)
            Guard(*c, [&] { c->OnApplicationFocus(focused); });
}

void World::BroadcastQuit() {
    const std::size_t count = m_components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = m_components[i]; c->m_awoken && !c->m_destroying)
            Guard(*c, [&] { c->OnApplicationQuit(); });
}

}  // namespace engine
