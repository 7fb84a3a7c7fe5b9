/*
 * Computes world position, rotation and scale by recursing up the parent chain, and converts world
 * values back into local ones for the setters. Nothing is cached, so a read costs one step per
 * ancestor. Parent and child links are plain pointers kept in step on both sides by SetParent and
 * DetachFromParent.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {
namespace {

float SafeInverse(float v) {
    return v == 0 ? 0 : 1.0f / v;
}

}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = m_localRotation * Vec3::Scale(local, m_localScale) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost ancestor first. With position 5 and scale 2 on
// x, local 1 maps to 1 * 2 + 5 = 7, and 7 maps back to (7 - 5) / 2 = 1.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Vec3 unrotated = m_localRotation.Inverse() * (inParent - m_localPosition);
    // A zero scale collapses an axis; map it to 0 instead of dividing by zero.
    return Vec3::Scale(unrotated, {SafeInverse(m_localScale.x), SafeInverse(m_localScale.y),
                                   SafeInverse(m_localScale.z)});
}

Vec3 Transform::position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 world) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quat world) {
    m_localRotation = m_parent ? m_parent->rotation().Inverse() * world : world;
}

// Multiplies scales axis by axis and ignores rotation, so the skew from a rotated child under an
// unevenly scaled parent is not represented.
Vec3 Transform::lossyScale() const {
    return m_parent ? Vec3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    std::erase(m_parent->m_children, this);
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;
    // World values depend on the old parent chain, so they must be read before the link changes.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5.
        m_localScale = Vec3::Scale(
            worldScale,
            {SafeInverse(parentScale.x), SafeInverse(parentScale.y), SafeInverse(parentScale.z)});
    }
    gameObject().OnParentChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

// Takes the first child whose name matches at each level and does not go back to try a later one
// of the same name. An empty path gives null, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return 0;
    auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    // Clamped after the removal, when the list is one shorter. Moving A to 2 in A, B, C leaves B,
    // C and inserts at the end; SetAsLastSibling passes 3, which is clamped to the same place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

}  // namespace engine
