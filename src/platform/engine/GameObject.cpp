/*
 * Carries out state changes on game objects and their components and tells the World about them. A
 * setter stores its flag first and then asks for a refresh, so code run by that refresh reads the
 * new state. Routines go to the World's scheduler under the component's address, which is how
 * StopAllRoutines finds them again.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::unique_ptr<Transform> transform)
    : m_world(&world), m_name(std::move(name)), m_transform(std::move(transform)) {
    if (!m_transform) m_transform = std::make_unique<Transform>(*this);
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough: an active child under an inactive parent gives false.
    for (const Transform* t = m_transform.get(); t; t = t->parent())
        if (!t->gameObject().m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    m_world->RefreshSubtree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before OnComponentAttached, since the component's own methods reach the world through
    // this pointer.
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    m_world->OnComponentAttached(c);
}

void GameObject::OnParentChanged() {
    // A child belongs to its root's scene, and its active state follows its new parents.
    Transform* root = m_transform->root();
    // An object that has become a root itself keeps its scene.
    if (root != m_transform.get()) m_world->MoveToScene(*this, root->gameObject().m_scene);
    m_world->RefreshSubtree(*this);
}

Transform& Component::transform() const {
    return m_gameObject->transform();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    m_gameObject->world().Refresh(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroying && m_gameObject->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // m_enabled isn't tested, so a disabled component on an active object can still start
    // routines.
    if (m_destroying || !m_gameObject->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '" +
                     m_gameObject->name() + "' is inactive");
        return {};
    }
    return m_gameObject->world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    m_gameObject->world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    m_gameObject->world().routines().StopAll(this);
}

}  // namespace engine
