/*
 * Computes size and position from the parent's rectangle on demand, recursing up the
 * rect-transform parents without caching. What is stored is the anchored position and the
 * reference it was last applied against; comparing their sum with the local position reveals a
 * move made through the plain transform. Code that changes anchors or pivot must do so before
 * SetAnchoredPosition, which reads them to find the reference.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace ui {

RectRef::RectRef(RectTransform* rect) : m_rect(rect) {
    if (rect) m_owner = &rect->gameObject();
}

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

render::Rect RectTransform::rect() const {
    engine::Vec2 size = sizeDelta;
    if (const RectTransform* p = parentRect()) {
        const render::Rect pr = p->rect();
        // Anchors 0 and 1 in a parent 600 wide with a size delta of -40 give 560; equal anchors
        // leave the size delta alone.
        size.x += pr.width * (anchorMax.x - anchorMin.x);
        size.y += pr.height * (anchorMax.y - anchorMin.y);
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

engine::Vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    const render::Rect pr = p->rect();
    const engine::Vec2 lo{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
    const engine::Vec2 hi{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
    // The pivot picks the point between the anchors: for a parent spanning -300 to 300 and anchors
    // 0 and 1, pivot 0 gives -300 and pivot 0.5 gives 0.
    return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

engine::Vec2 RectTransform::anchoredPosition() const {
    const engine::Vec2 local = localPosition().xy();
    // A match means no outside move, so the stored value holds even if the parent has since been
    // resized.
    if (local == m_reference + m_anchored) return m_anchored;
    return local - AnchorReference();
}

void RectTransform::SetAnchoredPosition(engine::Vec2 position) {
    m_anchored = position;
    m_reference = AnchorReference();
    SetLocalPosition(engine::Vec3(m_reference + m_anchored, localPosition().z));
}

void RectTransform::SyncLayout() {
    const engine::Vec2 local = localPosition().xy();
    // The old reference is subtracted because the move was made against it: with reference 100, a
    // local x of 150 becomes anchored 50, and if the reference is now 120 the element goes to 170.
    if (local != m_reference + m_anchored) m_anchored = local - m_reference;
    SetAnchoredPosition(m_anchored);
}

engine::Vec2 RectTransform::offsetMin() const {
    const engine::Vec2 a = anchoredPosition();
    return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

engine::Vec2 RectTransform::offsetMax() const {
    const engine::Vec2 a = anchoredPosition();
    return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsets(engine::Vec2 min, engine::Vec2 max) {
    sizeDelta = max - min;
    SetAnchoredPosition({min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y});
}

void RectTransform::Stretch(engine::Vec2 insetMin, engine::Vec2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Upper insets point inwards, hence the sign: insets of 10 on both sides give a size delta of
    // -20, so 580 in a parent of 600.
    SetOffsets(insetMin, engine::Vec2{} - insetMax);
}

void RectTransform::Place(engine::Vec2 anchor, engine::Vec2 size, engine::Vec2 position) {
    anchorMin = anchorMax = anchor;
    // Sharing the anchor keeps the element inside at an edge: {1, 1} puts its top right corner on
    // the parent's.
    pivot = anchor;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::GetLocalCorners(engine::Vec3 (&corners)[4]) const {
    const render::Rect r = rect();
    corners[0] = {r.x, r.y};
    corners[1] = {r.x, r.y + r.height};
    corners[2] = {r.x + r.width, r.y + r.height};
    corners[3] = {r.x + r.width, r.y};
}

void RectTransform::GetWorldCorners(engine::Vec3 (&corners)[4]) const {
    GetLocalCorners(corners);
    for (auto& c : corners) c = TransformPoint(c);
}

}  // namespace ui
