#pragma once
// Position, rotation and scale relative to a parent. World values are derived from the parent
// chain on demand, so moving a parent moves its children without any bookkeeping.
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_gameObject; }

    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) { m_localPosition = p; }
    Quat localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quat r) { m_localRotation = r; }
    Vec3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { m_localRotation = Quat::Euler(degrees); }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) { m_localScale = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }

    Transform* parent() const { return m_parent; }
    // Keeps the world position, rotation and scale by default, as a re-parented object should not
    // jump on screen.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    const std::vector<Transform*>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

private:
    friend class World;
    void DetachFromParent();

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::One();
};

}  // namespace engine
